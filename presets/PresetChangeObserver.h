#pragma once

/** Receives preset-change messages: "p" (the preset folders changed: rescan), "r" (the user
    preset folder changed: reload it) or a base64 preset file to apply. */
class PresetChangeObserver
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void presetMessageReceived (const char* message) = 0;
    };
};
