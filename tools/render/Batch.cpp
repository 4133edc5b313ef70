/*
 * Turns the tool's inputs into render jobs and then renders them in parallel. plan must run first:
 * files go through as they are, and each folder expands to its audio files sorted by name. Each
 * job gets an output in the output folder, named after its input with the suffix before the
 * extension. The whole batch is refused if two outputs share a name or an existing output is one
 * of the inputs. run hands one copy of a shared starting state to workers on a thread pool.
 * Workers publish progress through per-job atomics and push their index onto a locked list, which
 * the calling thread polls to report files and overall progress.
 */
#include "Batch.h"
#include "FileChecks.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Batch
{
juce::Array<juce::File> findAudioFiles (const juce::File& folder)
{
    juce::Array<juce::File> found;

    // Only direct children are searched, and symlinks are not followed. Dot-files are skipped, and
    // the extension is lower-cased first, so "Kick.WAV" is found.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        if (! file.getFileName().startsWith (".")
            && juce::StringArray { ".wav", ".aif", ".aiff", ".flac" }.contains (file.getFileExtension().toLowerCase()))
            found.add (file);

    // Sorting by file name makes the job order the same on every run, whatever order the file
    // system returns.
    std::sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b) { return a.getFileName() < b.getFileName(); });
    return found;
}

juce::String plan (const juce::StringArray& inputs, const juce::File& workingFolder, const juce::File& outputFolder,
                   const juce::String& suffix, std::vector<Job>& jobs)
{
    for (const auto& input : inputs)
    {
        // Relative inputs resolve against the working folder; absolute paths are kept as given.
        const auto file = workingFolder.getChildFile (input);

        if (! file.isDirectory())
        {
            // The empty second member is the output, which the naming loop below fills in.
            jobs.push_back ({ file, {} }); // anything but a folder is tried, and refused alone if it must be
            continue;
        }

        // An input folder with no audio files refuses the whole batch rather than rendering
        // nothing for it.
        const auto found = findAudioFiles (file);

        if (found.isEmpty())
            return "no WAV, AIFF or FLAC files in folder: " + file.getFullPathName();

        for (const auto& audio : found)
            jobs.push_back ({ audio, {} });
    }

    // Keyed by output file name, so "a.wav" in two different input folders is caught as a clash.
    std::map<juce::String, juce::File> outputNames;
    // Inputs that cannot be stat'ed give no identity and are simply left out of this list.
    std::vector<FileChecks::Identity> inputIdentities;

    for (const auto& job : jobs)
        if (const auto identity = FileChecks::identityOf (job.input))
            inputIdentities.push_back (*identity);

    for (auto& job : jobs)
    {
        // For example, input "kick.aif" with suffix "-wet" gives "kick-wet.aif".
        const auto name = job.input.getFileNameWithoutExtension() + suffix + job.input.getFileExtension();
        job.output = outputFolder.getChildFile (name);

        if (const auto [it, added] = outputNames.emplace (name, job.input); ! added)
            return "two inputs would render to one output (" + it->second.getFullPathName() + " and "
                   + job.input.getFullPathName() + "): " + job.output.getFullPathName();

        // An output that already exists is compared by device and inode, so another path to the
        // same input file is still caught.
        if (const auto identity = FileChecks::identityOfTarget (job.output))
            if (std::find (inputIdentities.begin(), inputIdentities.end(), *identity) != inputIdentities.end())
                return "output would replace an input of the batch (choose another folder or a --suffix): "
                       + job.output.getFullPathName();
    }

    return {};
}

std::vector<Outcome> run (const RenderSettings& settings, const std::vector<Job>& jobs, int numThreads,
                          const std::function<void (const Outcome&)>& onFileDone,
                          const std::function<void (double)>& onProgress)
{
    // Sized up front so each worker writes only its own slot, with no lock needed.
    std::vector<Outcome> outcomes (jobs.size());
    // One fraction per job, written by its worker and summed by the calling thread for overall
    // progress.
    std::vector<std::atomic<double>> fractions (jobs.size());
    std::vector<size_t> finished;
    std::mutex finishedLock;
    juce::WaitableEvent somethingFinished;

    // The preset library belongs to this thread: the workers get the starting values as bytes.
    auto shared = settings;
    shared.startingValues = makeStartingValues (settings);

    {
        // The pool is destroyed at the end of this block, after every job has been reported. That
        // keeps the locals captured by reference below alive for as long as workers use them.
        juce::ThreadPool pool (numThreads);

        for (size_t i = 0; i < jobs.size(); ++i)
        {
            pool.addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([&, i]
                         {
                             // Each worker copies the shared settings, so per-file input and
                             // output never touch another job's settings.
                             auto fileSettings = shared;
                             fileSettings.input = jobs[i].input;
                             fileSettings.output = jobs[i].output;

                             // A relaxed store is enough: the fraction is only a progress
                             // estimate, read without ordering.
                             auto result = render (fileSettings, [&fractions, i] (double progress, double)
                                                   { fractions[i].store (progress, std::memory_order_relaxed); });
                             outcomes[i] = { jobs[i], result };
                             // Forced to 1.0 so a finished file counts fully even if its last
                             // callback reported less.
                             fractions[i].store (1.0);

                             {
                                 const std::lock_guard<std::mutex> lock (finishedLock);
                                 finished.push_back (i);
                             }

                             // Wakes the polling loop at once instead of waiting out its timeout.
                             somethingFinished.signal();
                             return juce::ThreadPoolJob::jobHasFinished;
                         }));
        }

        // The loop ends only once every job index has come back through the finished list. With no
        // jobs it never runs, so there is no division by zero.
        for (size_t reported = 0; reported < jobs.size();)
        {
            // The timeout makes progress update at least every 100 ms even while no file finishes.
            somethingFinished.wait (100);

            std::vector<size_t> justFinished;
            {
                const std::lock_guard<std::mutex> lock (finishedLock);
                // The swap takes every index finished since the last poll and leaves the shared
                // list empty. This keeps the lock short and runs the callbacks outside it.
                justFinished.swap (finished);
            }

            for (const auto i : justFinished)
                if (onFileDone != nullptr)
                    onFileDone (outcomes[i]);

            reported += justFinished.size();

            if (onProgress != nullptr)
            {
                double done = 0.0;
                for (const auto& fraction : fractions)
                    done += fraction.load (std::memory_order_relaxed);

                // For example, with four jobs, two done, one at 0.5 and one at 0, progress is 2.5
                // / 4 = 0.625.
                onProgress (done / (double) jobs.size());
            }
        }
    }

    return outcomes;
}
} // namespace Batch
