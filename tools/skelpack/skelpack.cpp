// skelpack IN.json OUT.skel [SCALE]
//
// Reads a skeleton in the JSON subset of SkeletonJson (without an atlas: the
// compact form stores no pictures), writes its compact form (SkeletonBinary),
// and reads that back to check that it holds the same data. Exit status 0 on
// success; 1 with a message naming the file otherwise.
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    const char* usage = "usage: skelpack IN.json OUT.skel [SCALE]\n"
                        "  writes the compact skeleton of a JSON export, scaled by SCALE [1], and\n"
                        "  checks it reads back the same; exit status 0 done, 1 failed\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc < 3 || argc > 4) {
        std::fputs(usage, stderr);
        return 1;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    float scale = 1;
    if (argc == 4) {
        char* end = nullptr;
        scale = std::strtof(argv[3], &end);
        if (end == argv[3] || *end != '\0' || !(scale > 0)) {
            std::fprintf(stderr, "skelpack: bad scale \"%s\"\n", argv[3]);
            return 1;
        }
    }

    std::ifstream file(in, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "skelpack: cannot read %s\n", in.c_str());
        return 1;
    }
    // The reader logs the reason of a failure; the log goes to stderr.
    auto data = engine::SkeletonJson::readString(text.str(), nullptr, scale, in);
    if (!data) {
        return 1;
    }
    std::vector<uint8_t> bytes = engine::SkeletonBinary::write(*data);
    auto back = engine::SkeletonBinary::readBytes(bytes, nullptr, 1, out);
    if (!back || !back->sameContent(*data)) {
        std::fprintf(stderr, "skelpack: %s does not survive the compact form\n", in.c_str());
        return 1;
    }

    const std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!o) {
            std::fprintf(stderr, "skelpack: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "skelpack: cannot write %s\n", out.c_str());
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
