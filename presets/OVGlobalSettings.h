#pragma once

#include "ProductFolders.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

/** The per-user settings file "Gritwell.settings" in the user product folder:
    the framework's compressed binary properties format, one key in use, "Zoom".
    Message thread only. */
class OVGlobalSettings
{
public:
    static constexpr const char* productName = "Gritwell";
    static constexpr const char* zoomKey = "Zoom";

    explicit OVGlobalSettings (const ProductFolders::Roots& roots = ProductFolders::Roots::system());
    ~OVGlobalSettings();

    /** The properties file itself (the zoom control reads and writes "Zoom" through it). */
    juce::PropertiesFile& getProperties() noexcept { return *properties; }

    /** The stored zoom as a scale factor: "Zoom" (default "100") parsed as a number; a value
        below 20 or above 300, or text that is not a number, gives nothing. */
    std::optional<float> readZoomScale() const;

    /** Stores the zoom percent as decimal integer text and saves the file at once. */
    void writeZoomPercent (int percent);

    juce::File getSettingsFile() const { return properties->getFile(); }

    ProductFolders folders;

private:
    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVGlobalSettings)
};
