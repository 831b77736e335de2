/*
 * Keeps decoded pictures in one process-wide map from path to image, together with the file size
 * and modification time that tell when a file changed, and a running byte total held under a
 * limit. cached_image_file checks the file without the lock and returns a kept picture under the
 * lock. Otherwise it decodes without holding the lock, then stores the result, dropping other
 * entries until it fits. clear_image_cache and image_cache_decode_count share the same mutex.
 */
#include "foundation/qt/image_cache.h"

#include "foundation/paths.h"
#include "foundation/qt/load_image.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace {

// Decoded pictures beyond this are dropped before the next one is kept.
constexpr std::int64_t kCacheLimitBytes = std::int64_t{256} * 1024 * 1024;

// The size and time read just before the decode; both must match later for the image to be reused.
struct CachedImage {
    std::uintmax_t fileSize = 0;
    std::filesystem::file_time_type modified;
    QImage image;
};

struct ImageCache {
    std::mutex mutex;
    std::unordered_map<std::string, CachedImage> entries;
    std::int64_t bytes = 0;
    // Counts every decode and is not reset by clear_image_cache.
    long long decodes = 0;
};

ImageCache& cache()
{
    // A function-local static, so the cache is built on first use.
    static ImageCache instance;
    return instance;
}

} // namespace

QImage cached_image_file(const std::string& path)
{
    if (path.empty())
        return {};
    const std::filesystem::path file(qv::to_stored_path(path));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return {};
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return {};

    ImageCache& c = cache();
    {
        const std::lock_guard lock(c.mutex);
        const auto found = c.entries.find(path);
        if (found != c.entries.end() && found->second.fileSize == size && found->second.modified == modified)
            return found->second.image;
    }
    // The decode runs without the lock, so two threads asking for the same new file may both
    // decode it; the later store replaces the earlier one.
    QImage image = load_image_file(path);
    // Kept in the format painters draw without converting it each time.
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const std::lock_guard lock(c.mutex);
    ++c.decodes;
    auto found = c.entries.find(path);
    // An older entry for the same path is taken out first, so its bytes are not counted twice.
    if (found != c.entries.end()) {
        c.bytes -= found->second.image.sizeInBytes();
        c.entries.erase(found);
    }
    const std::int64_t bytes = image.sizeInBytes();
    // Drop other pictures until this one fits; they load again when asked for.
    for (auto it = c.entries.begin(); it != c.entries.end() && c.bytes + bytes > kCacheLimitBytes;) {
        c.bytes -= it->second.image.sizeInBytes();
        it = c.entries.erase(it);
    }
    // A null image has 0 bytes, so a refused file is kept like any other. A picture larger than
    // the limit empties the cache yet is not stored, and is still returned.
    if (bytes <= kCacheLimitBytes) {
        c.entries.emplace(path, CachedImage{size, modified, image});
        c.bytes += bytes;
    }
    return image;
}

void clear_image_cache()
{
    ImageCache& c = cache();
    const std::lock_guard lock(c.mutex);
    c.entries.clear();
    // The byte total is reset with the entries, while the decode count is left as it is.
    c.bytes = 0;
}

long long image_cache_decode_count()
{
    ImageCache& c = cache();
    const std::lock_guard lock(c.mutex);
    return c.decodes;
}
