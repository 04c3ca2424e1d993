// Feeds arbitrary bytes to the box parser, with and without skipping mdat payloads, and prints
// whatever tree results. Any crash, hang, leak or sanitizer report is a finding.

#include <isobmff/File.h>
#include <isobmff/Parser.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    for (uint64_t options : { uint64_t { 0 }, uint64_t { ISOBMFF::Parser::SkipMdatPayload } })
    {
        ISOBMFF::Parser parser;
        parser.SetOptions(options);
        try
        {
            parser.Parse(bytes);
        }
        catch (const std::runtime_error&)
        {
            // Malformed input is expected to fail this way; the partial tree is still printed.
        }
        if (const auto file = parser.GetFile())
            (void)file->ToString();
    }
    return 0;
}
