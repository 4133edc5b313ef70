/*
 * Opens an input audio file for rendering. It checks that the file exists and is a regular file,
 * then tries the WAV, AIFF and FLAC readers in that order. It refuses anything but one or two
 * channels, and any rate outside the minimum to 1 MHz. It then counts the frames the file really
 * holds: for WAV and AIFF from the memory-mapped reader's clamped section, for FLAC by decoding
 * the whole stream. numFrames becomes the smaller of the declared and present counts, and a
 * shortfall is an error unless truncation is allowed.
 */
#include "InputAudio.h"
#include "FileChecks.h"

#include <FLAC/stream_decoder.h>

namespace
{
/** Frames of a WAV or AIFF file's data chunk that lie inside the file: the framework's
    memory-mapped reader clamps its mapped range to the file's real size. */
juce::int64 countMappedFrames (juce::AudioFormat& format, const juce::File& file)
{
    std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (format.createMemoryMappedReader (file));

    // Zero when the file cannot be mapped; open() then refuses any file whose header declares
    // frames, unless truncation is allowed.
    if (mapped == nullptr || ! mapped->mapEntireFile())
        return 0;

    // The section's end is in frames: a header declaring 1000 frames over data that holds 600 ends
    // at 600.
    return mapped->getMappedSection().getEnd();
}

/** Frames a FLAC file really decodes to: a stream cut short stops at its last whole frame. */
juce::int64 countFlacFrames (const juce::File& file)
{
    juce::int64 frames = 0;
    auto* decoder = FLAC__stream_decoder_new();

    if (decoder == nullptr)
        return 0;

    // The client data is the address of frames, so each decoded frame adds its block size to the
    // running count.
    const auto onFrame = [] (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const*, void* count)
    {
        *static_cast<juce::int64*> (count) += frame->header.blocksize;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    };
    // Decoder errors are not reported; the count holds whatever frames the decoder delivered.
    const auto onError = [] (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {};

    // Only the frame count matters here, so the MD5 of the decoded audio is not checked.
    FLAC__stream_decoder_set_md5_checking (decoder, false);

    if (FLAC__stream_decoder_init_file (decoder, file.getFullPathName().toRawUTF8(), onFrame, nullptr, onError, &frames)
        == FLAC__STREAM_DECODER_INIT_STATUS_OK)
        FLAC__stream_decoder_process_until_end_of_stream (decoder);

    // Reached on both init outcomes; when init fails, frames is still 0.
    FLAC__stream_decoder_delete (decoder);
    return frames;
}
} // namespace

juce::String InputAudio::open (const juce::File& file, bool allowTruncated)
{
    const auto path = file.getFullPathName();

    if (! file.exists())
        return "input not found: " + path;

    // A pipe or a device would block the reader or never end.
    if (! FileChecks::isRegularFile (file))
        return "input is not a regular file: " + path;

    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::AudioFormat* const formats[] = { &wav, &aiff, &flac };
    juce::AudioFormat* format = nullptr;

    for (auto* candidate : formats)
    {
        // Each attempt opens a fresh stream, because a failed reader may have read from the last
        // one. Passing true hands the stream to the reader, which deletes it also when the format
        // does not recognise it.
        reader.reset (candidate->createReaderFor (file.createInputStream().release(), true));

        if (reader != nullptr)
        {
            format = candidate;
            break;
        }
    }

    if (reader == nullptr)
        return "cannot read audio from " + path;

    if (reader->numChannels < 1 || reader->numChannels > 2)
        return "only mono and stereo files can be processed (" + file.getFileName() + " has "
               + juce::String (reader->numChannels) + " channels)";

    // Written as a negated range so that a NaN rate fails too.
    if (! (reader->sampleRate >= minimumSampleRate && reader->sampleRate <= 1.0e6))
        return "input sample rate " + juce::String (reader->sampleRate) + " Hz is outside what the tool renders ("
               + juce::String (minimumSampleRate) + " Hz to 1 MHz): " + path;

    const auto declared = reader->lengthInSamples;
    const auto present = format == &flac ? countFlacFrames (file) : countMappedFrames (*format, file);

    if (present < declared && ! allowTruncated)
        return "input is truncated: header says " + juce::String (declared) + " frames, file holds "
               + juce::String (present) + " (--allow-truncated renders those): " + path;

    // With allowTruncated, a header of 1000 frames over 600 present renders 600; numFrames never
    // exceeds either count.
    numFrames = juce::jmin (declared, present);
    return {};
}
