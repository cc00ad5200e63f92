// Fuzz target: any bytes as a help file, through helpc's check and dump (which also rebuilds its
// own output). Neither may crash on a file it did not write; a file the check finds free of
// errors can be taken apart, and unless the dump names what a source cannot express, building
// the dump gives the same texts back.
#include <cstdint>
#include <span>
#include <string>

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

bool noted(const DumpResult& dump) {
    for (const auto& p : dump.problems)
        if (p.find("page break") != std::string::npos ||
            p.find("cannot be written exactly") != std::string::npos)
            return true;
    return false;
}

std::vector<std::vector<uint8_t>> textsOf(std::span<const uint8_t> file) {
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
    const std::span<const uint8_t> file(data, size);
    const auto report = checkHelpFileReport(file);
    const auto dump = dumpHelpFile(file, "fuzz");
    require(dump.ok == report.errors.empty());
    if (!dump.ok || noted(dump)) return 0;
    Diagnostics diags;
    HelpSource source;
    parseHelpSourceText(dump.source, "dumped.hs", source, diags);
    std::vector<uint8_t> rebuilt;
    buildHelpFile(source, diags, rebuilt);
    require(!diags.hasErrors());
    require(textsOf(rebuilt) == textsOf(file));
    return 0;
}
