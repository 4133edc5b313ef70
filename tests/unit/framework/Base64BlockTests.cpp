// The framework's own text form of a memory block ("SIZE." then its base64), which hosts keep
// our state in (the LV2 state string, the VST3 host state's component stream): damaged text
// is refused before anything of its claimed size is allocated.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

/** The block's bytes (comparing empty blocks directly hands memcmp null pointers). */
Bytes bytesIn (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const unsigned char*> (block.getData());
    return block.isEmpty() ? Bytes() : Bytes (data, data + block.getSize());
}
} // namespace

TEST (Base64Block, DeclaredSizesAreCheckedAgainstTheText)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool accepted;
        Bytes expected;
    };

    const std::vector<Case> cases {
        { "empty block", "0.", true, {} },
        { "no size before the dot", ".", true, {} },
        // Six bits a character, lowest first: '.' is 0, 'A' 1, 'B' 2 and so on.
        { "one byte", "1.A.", true, Bytes ({ 0x01 }) },
        { "as many bytes as four characters hold", "3.ABCD", true, Bytes ({ 0x81, 0x30, 0x10 }) },
        { "a shorter size than the text holds keeps its first bytes", "1.ABCD", true, Bytes ({ 0x81 }) },
        { "no dot", "12", false, {} },
        { "negative", "-5.AAAA", false, {} },
        { "negative one, nothing after the dot", "-1.", false, {} },
        { "one more byte than four characters hold", "4.AAAA", false, {} },
        { "largest int", "2147483647.AAAA", false, {} },
        { "wraps to 1,215,752,191 as an int", "99999999999.AAAA", false, {} },
        { "wraps to 1 as a 64-bit size", "18446744073709551617.AAAA", false, {} },
        { "not a number", "x.AAAA", false, {} },
        { "a sign", "+1.AA", false, {} },
        { "a space", " 1.AA", false, {} },
    };

    const Bytes kept { 'k', 'e', 'p', 't' };

    for (const auto& c : cases)
    {
        juce::MemoryBlock block (kept.data(), kept.size());
        EXPECT_EQ (block.fromBase64Encoding (c.text), c.accepted) << c.what;
        EXPECT_EQ (bytesIn (block), c.accepted ? c.expected : kept) << c.what << ": refused text leaves the block as it was";
    }
}

TEST (Base64Block, EveryBlockTheFrameworkWritesLoads)
{
    juce::Random random (11);

    for (size_t size : { 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 63u, 64u, 65u, 1000u, 65537u })
    {
        juce::MemoryBlock written (size);
        random.fillBitsRandomly (written.getData(), written.getSize());

        juce::MemoryBlock read ("old", 3);
        EXPECT_TRUE (read.fromBase64Encoding (written.toBase64Encoding())) << size;
        EXPECT_EQ (bytesIn (read), bytesIn (written)) << size;
    }
}
