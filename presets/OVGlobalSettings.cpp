#include "OVGlobalSettings.h"
#include "PresetFile.h"

namespace
{
bool isCompressedProperties (const juce::MemoryBlock& bytes)
{
    return bytes.getSize() >= 4 && juce::ByteOrder::littleEndianInt (bytes.getData()) == 0x50525043; // "CPRP"
}

// Checked before the framework opens the file: it would wait on a named pipe and read and
// inflate a file of any size.
bool isAcceptableSettingsFile (const juce::File& file)
{
    if (! file.exists() && ! file.isSymbolicLink())
        return true; // nothing to read yet

    const auto bytes = PresetFile::readWholeFile (file, OVGlobalSettings::maxFileSize);

    if (bytes == nullptr)
        return false;

    if (! isCompressedProperties (*bytes))
        return true;

    juce::MemoryInputStream compressed (static_cast<const char*> (bytes->getData()) + 4, bytes->getSize() - 4, false);
    juce::GZIPDecompressorInputStream content (compressed);
    char buffer[4096];
    int64_t total = 0;

    for (;;)
    {
        const auto numRead = content.read (buffer, (int) sizeof (buffer));

        if (numRead <= 0)
            return true;

        total += numRead;

        if (total > OVGlobalSettings::maxContentSize)
            return false;
    }
}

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
      settingsFile (folders.userFolder.getChildFile (juce::String (productName) + ".settings")),
      // Without a file the properties neither load nor save anything.
      properties (std::make_unique<juce::PropertiesFile> (isAcceptableSettingsFile (settingsFile) ? settingsFile : juce::File(),
                                                          settingsOptions()))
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
