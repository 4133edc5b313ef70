#include "OVGlobalSettings.h"

namespace
{
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = OVGlobalSettings::productName;
    options.filenameSuffix = ".settings";
    options.folderName = ProductFolders::makerName;
    options.osxLibrarySubFolder = ProductFolders::applicationSupportName;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;
    return options;
}
} // namespace

OVGlobalSettings::OVGlobalSettings (const ProductFolders::Roots& roots)
    : folders (productName, {}, roots),
      properties (std::make_unique<juce::PropertiesFile> (
          folders.userFolder.getChildFile (juce::String (productName) + ".settings"), settingsOptions()))
{
}

// The properties file saves any pending change as it is destroyed.
OVGlobalSettings::~OVGlobalSettings() = default;

std::optional<float> OVGlobalSettings::readZoomScale() const
{
    const auto value = properties->getValue (zoomKey, "100").getFloatValue();

    if (value < 20.0f || value > 300.0f)
        return std::nullopt;

    return value * 0.01f;
}

void OVGlobalSettings::writeZoomPercent (int percent)
{
    properties->setValue (zoomKey, juce::String (percent));
    properties->save();
}
