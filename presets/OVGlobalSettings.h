#pragma once

#include "ProductFolders.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

/** The per-user settings file "Gritwell.settings" in the user product folder:
    the framework's compressed binary properties format, one key in use, "Zoom".
    Message thread only.

    The file holds a few bytes. Anything in its place that is not a regular file, or that is
    larger than maxFileSize or inflates to more than maxContentSize, is never read nor
    replaced: the instance then keeps its settings in memory only (zoom starts at 100 %). */
class OVGlobalSettings
{
public:
    static constexpr const char* productName = "Gritwell";
    static constexpr const char* zoomKey = "Zoom";
    static constexpr int64_t maxFileSize = 64 * 1024;
    static constexpr int64_t maxContentSize = 64 * 1024;

    explicit OVGlobalSettings (const ProductFolders::Roots& roots = ProductFolders::Roots::system());
    ~OVGlobalSettings();

    /** The properties file itself (the zoom control reads and writes "Zoom" through it). */
    juce::PropertiesFile& getProperties() noexcept { return *properties; }

    /** The stored zoom as a scale factor: "Zoom" (default "100") parsed as a number; a value
        below 20 or above 300, or text that is not a number, gives nothing. */
    std::optional<float> readZoomScale() const;

    /** Stores the zoom percent as decimal integer text and saves the file at once. */
    void writeZoomPercent (int percent);

    juce::File getSettingsFile() const { return settingsFile; }

    /** False when the file in place was refused and the settings live in memory only. */
    bool isBackedByFile() const { return properties->getFile() == settingsFile; }

    ProductFolders folders;

private:
    juce::File settingsFile;
    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVGlobalSettings)
};
