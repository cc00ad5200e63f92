// dead_topics_tool IN OUT TOPIC...: writes a copy of the help file IN to OUT in which the topics
// named have no text (their names and index entries stay), for the terminal tests.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "dead_topics.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: dead_topics_tool IN OUT TOPIC...\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dead_topics_tool: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<uint16_t> topics;
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long t = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || t < 1 || t > 65535) {
            std::fprintf(stderr, "dead_topics_tool: %s is no topic number\n", argv[i]);
            return 2;
        }
        topics.push_back(static_cast<uint16_t>(t));
    }
    if (const std::string fault = vellor::testing::killTopics(bytes, topics); !fault.empty()) {
        std::fprintf(stderr, "dead_topics_tool: %s: %s\n", argv[1], fault.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "dead_topics_tool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
