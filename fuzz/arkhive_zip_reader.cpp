// Fuzzes the zip reader: the input is written to a file, listed with the
// reader kept open, and every entry is located, extracted and filed by folder.
#include "arkhive/arkhive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One scratch file per process: the process ID keeps parallel fuzzing processes apart, TMPDIR is
// used when set and not empty, and the file is removed at exit by a handler registered once.
const std::string& scratch_path()
{
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/arkhive-fuzz-" + std::to_string(::getpid()) + ".zip";
    }();
    static const bool cleanup = std::atexit([] { ::unlink(path.c_str()); }) == 0;
    (void)cleanup;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = scratch_path();
    {
        // Each input overwrites the same file; if it cannot be opened, the input is dropped.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // Opened once and kept for all inputs; if it fails, the extraction to a stream is skipped.
    static std::FILE* sink = std::fopen("/dev/null", "wb");

    _zip_archive_var reader;
    std::list<_file_of_archive> files;
    // A nonzero result means the listing failed; the reader is then left as it is and the input
    // ends.
    if (zip_collect_files(path.c_str(), files, &reader) != 0)
        return 0;
    std::vector<unsigned char> buf;
    for (const auto& f : files) {
        zip_reader_locate_file(&reader, f.name.c_str());
        // Entries up to 1 MiB are extracted twice, once into exactly their size and once into a
        // buffer one byte larger.
        if (f.size >= 0 && f.size <= (1 << 20)) {
            buf.resize(static_cast<std::size_t>(f.size) + 1);
            zip_reader_extract_to_mem(&reader, f.index, buf.data(), static_cast<unsigned>(f.size));
            zip_reader_extract_to_mem(&reader, f.index, buf.data(), static_cast<unsigned>(buf.size()));
        }
        if (sink)
            zip_reader_extract_to_cfile(&reader, f.index, sink);
    }
    arch_dir_mapA narrow;
    arch_dir_mapW wide;
    // The default locale's wide-character facet, used to fill the wide folder map from the same
    // entries.
    const std::locale locale;
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
    for (const auto& f : files) {
        collect_arch_paths_add_item(narrow, f);
        collect_arch_paths_add_item(wide, f, facet);
    }
    zip_reader_close(&reader);
    return 0;
}
