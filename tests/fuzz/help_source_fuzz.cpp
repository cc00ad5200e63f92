// Fuzz target: any bytes as a lesson source, through helpc's parser and builder. Neither may
// crash; a file that builds must pass helpc's own check, dump, and build again from its dump to
// the same topics.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "help_builder.h"
#include "help_checker.h"
#include "help_dumper.h"
#include "help_image.h"
#include "help_source.h"

namespace {

using namespace vellor::helpc;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

bool build(std::string_view text, std::vector<uint8_t>& file) {
    Diagnostics diags;
    HelpSource source;
    parseHelpSourceText(text, "fuzz.hs", source, diags);
    buildHelpFile(source, diags, file);
    return !diags.hasErrors();
}

// The texts of a file, by topic, without the padding after the end mark.
std::vector<std::vector<uint8_t>> textsOf(const std::vector<uint8_t>& file) {
    HelpImage image;
    std::vector<std::string> faults;
    require(loadHelpImage(file, image, faults));
    std::vector<std::vector<uint8_t>> texts;
    for (uint32_t t = 1; t <= image.header.highestTopic; ++t) {
        std::vector<uint8_t> text;
        imageTopicText(image, static_cast<uint16_t>(t), text);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == 0) {
                text.resize(i + 1);
                break;
            }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Includes would read whatever files the fuzzer names.
    if (text.find("#include") != std::string_view::npos) return 0;
    std::vector<uint8_t> file;
    if (!build(text, file)) return 0;
    require(checkHelpFile(file).empty());
    const DumpResult dump = dumpHelpFile(file, "fuzz");
    require(dump.ok);
    std::vector<uint8_t> again;
    require(build(dump.source, again));
    require(textsOf(again) == textsOf(file));
    return 0;
}
