// The framework's VST3 hosting, compiled into the host tests alone (JUCE_PLUGINHOST_VST3=1 is set
// for this file and the host tests only), so the installed plug-ins carry no hosting code. The
// rest of the audio-processors module comes from the product library, built without hosting.
#define JUCE_CORE_INCLUDE_NATIVE_HEADERS 1
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/utsname.h>

namespace juce
{
// The hosting code expects this helper from its module's own source file.
template <typename Callback>
void callOnMessageThread (Callback&& callback)
{
    if (MessageManager::getInstance()->existsAndIsLockedByCurrentThread())
    {
        callback();
        return;
    }

    WaitableEvent completionEvent;

    MessageManager::callAsync ([&callback, &completionEvent]
                               {
                                   callback();
                                   completionEvent.signal();
                               });

    completionEvent.wait();
}
} // namespace juce

#include <juce_audio_processors/utilities/juce_FlagCache.h>
#include <juce_audio_processors/format_types/juce_VST3PluginFormat.cpp>

#include "Vst3ComponentState.h"

namespace host_testing
{
namespace
{
template <typename Callback>
void visitVst3Client (juce::AudioPluginInstance& instance, Callback&& callback)
{
    struct Visitor final : juce::ExtensionsVisitor
    {
        explicit Visitor (Callback& c) : callback (c) {}
        void visitVST3Client (const VST3Client& client) override { callback (client); }
        Callback& callback;
    };

    Visitor visitor (callback);
    instance.getExtensions (visitor);
}
} // namespace

ComponentRestore restoreComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& stream)
{
    auto answer = ComponentRestore::noComponent;

    visitVst3Client (instance, [&] (const juce::ExtensionsVisitor::VST3Client& client)
    {
        auto* component = client.getIComponentPtr();

        if (component == nullptr)
            return;

        juce::VSTComSmartPtr<Steinberg::MemoryStream> memoryStream (new Steinberg::MemoryStream(), false);
        memoryStream->write (const_cast<void*> (stream.getData()), (Steinberg::int32) stream.getSize(), nullptr);
        memoryStream->seek (0, Steinberg::IBStream::kIBSeekSet, nullptr);

        const auto result = component->setState (memoryStream);
        answer = result == Steinberg::kResultTrue ? ComponentRestore::accepted
               : result == Steinberg::kResultFalse ? ComponentRestore::refused
               : ComponentRestore::noComponent;
    });

    return answer;
}

juce::MemoryBlock presetFileOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock file;
    visitVst3Client (instance, [&] (const juce::ExtensionsVisitor::VST3Client& client) { file = client.getPreset(); });
    return file;
}
} // namespace host_testing
