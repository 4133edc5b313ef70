/*
 * Builds one product's user and shared folder paths from two roots. The user side is created level
 * by level; the shared side is only inspected.
 */
#include "ProductFolders.h"

ProductFolders::Roots ProductFolders::Roots::system()
{
    return { juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory),
             juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory) };
}

ProductFolders::ProductFolders (const juce::String& product, const juce::String&, const Roots& roots)
    : productName (product)
{
    const auto userMaker = roots.userData.getChildFile (applicationSupportName).getChildFile (makerName);

    // The maker folder is made before the product folder is set beneath it, so both levels are in
    // place on return whenever creation succeeds.
    if (! userMaker.isDirectory())
        userMaker.createDirectory();

    userFolder = userMaker.getChildFile (productName);

    if (! userFolder.isDirectory())
        userFolder.createDirectory();

    const auto sharedMaker = roots.sharedData.getChildFile (applicationSupportName).getChildFile (makerName);
    sharedFolder = sharedMaker.isDirectory() ? sharedMaker.getChildFile (productName) : sharedMaker;
}
