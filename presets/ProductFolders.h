#pragma once

#include <juce_core/juce_core.h>

/** Locates the maker's folders for one product.

    userFolder:   <user data root>/Application Support/Ostrovane/<product>, created when missing.
    sharedFolder: <shared data root>/Application Support/Ostrovane, plus /<product> only when that
                  maker folder exists; nothing is created here.

    The roots are the framework's user and machine-wide application-data folders
    (~/.config and /opt on Linux, ~/Library and /Library on macOS); tests pass their own.
*/
class ProductFolders
{
public:
    struct Roots
    {
        juce::File userData;
        juce::File sharedData;

        /** The framework's userApplicationDataDirectory and commonApplicationDataDirectory. */
        static Roots system();
    };

    static constexpr const char* applicationSupportName = "Application Support";
    static constexpr const char* makerName = "Ostrovane";

    /** appGroup names the macOS shared container; no folder on this platform depends on it. */
    explicit ProductFolders (const juce::String& productName,
                             const juce::String& appGroup = {},
                             const Roots& roots = Roots::system());

    juce::File userFolder;
    juce::File sharedFolder;
    juce::String productName;
};
