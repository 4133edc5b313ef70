// A JACK client of the tests' own, to hear what another client does: it plays a file of
// interleaved stereo float samples into its two outputs and records its two inputs in the same
// cycles, starting once all four of its ports are connected (the test connects them with
// jack_connect). It records the input's length plus one second, for the way through the other
// client, writes the recording in the same form and exits with 0.
// usage: gritwell-jack-probe <client name> <input.raw> <recording.raw>

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace
{
constexpr int numChannels = 2;

struct Probe
{
    jack_port_t* outputs[numChannels] {};
    jack_port_t* inputs[numChannels] {};
    std::vector<float> played, recorded; // interleaved; sized before the client runs
    size_t playedFrames = 0, recordedFrames = 0;

    // Set by the main thread when the ports are connected; the process thread then plays and
    // records from its next cycle on and publishes how far it got.
    std::atomic<bool> started { false };
    std::atomic<size_t> position { 0 };
};

/** The process thread: no allocation, no lock, no system call. */
int process (jack_nframes_t numFrames, void* arg)
{
    auto& probe = *static_cast<Probe*> (arg);
    const bool running = probe.started.load (std::memory_order_acquire);
    const size_t start = probe.position.load (std::memory_order_relaxed);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* out = static_cast<float*> (jack_port_get_buffer (probe.outputs[channel], numFrames));
        auto* in = static_cast<const float*> (jack_port_get_buffer (probe.inputs[channel], numFrames));

        for (jack_nframes_t i = 0; i < numFrames; ++i)
        {
            const size_t frame = start + i;
            out[i] = running && frame < probe.playedFrames ? probe.played[frame * numChannels + (size_t) channel] : 0.0f;

            if (running && frame < probe.recordedFrames)
                probe.recorded[frame * numChannels + (size_t) channel] = in[i];
        }
    }

    if (running)
        probe.position.store (std::min (start + numFrames, probe.recordedFrames), std::memory_order_release);

    return 0;
}

bool waitFor (const std::function<bool()>& condition, std::chrono::seconds ceiling)
{
    const auto end = std::chrono::steady_clock::now() + ceiling;

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    return true;
}

bool readSamples (const char* path, std::vector<float>& samples)
{
    auto* file = std::fopen (path, "rb");

    if (file == nullptr)
        return false;

    float block[4096];
    size_t count;

    while ((count = std::fread (block, sizeof (float), 4096, file)) > 0)
        samples.insert (samples.end(), block, block + count);

    std::fclose (file);
    return ! samples.empty() && samples.size() % numChannels == 0;
}

bool writeSamples (const char* path, const std::vector<float>& samples)
{
    auto* file = std::fopen (path, "wb");

    if (file == nullptr)
        return false;

    const bool written = std::fwrite (samples.data(), sizeof (float), samples.size(), file) == samples.size();
    return std::fclose (file) == 0 && written;
}

int fail (const char* message)
{
    std::fprintf (stderr, "gritwell-jack-probe: %s\n", message);
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
        return fail ("usage: gritwell-jack-probe <client name> <input.raw> <recording.raw>");

    Probe probe;

    if (! readSamples (argv[2], probe.played))
        return fail ("cannot read the input (interleaved stereo 32-bit float samples)");

    jack_status_t status {};
    auto* client = jack_client_open (argv[1], JackNoStartServer, &status);

    if (client == nullptr)
        return fail ("no JACK server to connect to");

    probe.playedFrames = probe.played.size() / numChannels;
    probe.recordedFrames = probe.playedFrames + jack_get_sample_rate (client);
    probe.recorded.assign (probe.recordedFrames * numChannels, 0.0f);

    const char* outputNames[] = { "out_1", "out_2" };
    const char* inputNames[] = { "in_1", "in_2" };

    for (int channel = 0; channel < numChannels; ++channel)
    {
        probe.outputs[channel] = jack_port_register (client, outputNames[channel], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        probe.inputs[channel] = jack_port_register (client, inputNames[channel], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);

        if (probe.outputs[channel] == nullptr || probe.inputs[channel] == nullptr)
            return fail ("cannot register the ports");
    }

    if (jack_set_process_callback (client, process, &probe) != 0 || jack_activate (client) != 0)
        return fail ("cannot start the client");

    const bool connected = waitFor ([&probe]
                                    {
                                        for (int channel = 0; channel < numChannels; ++channel)
                                            if (jack_port_connected (probe.outputs[channel]) == 0
                                                || jack_port_connected (probe.inputs[channel]) == 0)
                                                return false;
                                        return true;
                                    },
                                    std::chrono::seconds (120));

    if (! connected)
        return fail ("the ports were not all connected within two minutes");

    probe.started.store (true, std::memory_order_release);

    // Real time, with a generous ceiling for a busy machine.
    const auto ceiling = std::chrono::seconds (60 + 20 * probe.recordedFrames / jack_get_sample_rate (client));

    if (! waitFor ([&probe] { return probe.position.load (std::memory_order_acquire) == probe.recordedFrames; }, ceiling))
        return fail ("the server stopped running the client before the recording was complete");

    jack_deactivate (client);
    jack_client_close (client);

    if (! writeSamples (argv[3], probe.recorded))
        return fail ("cannot write the recording");

    return 0;
}
