/*
 * Compresses a text into a gzip stream in a single deflate call. Even empty input gives a header
 * and trailer, so an empty result means failure.
 */
#include "engine/net/Gzip.h"

#include <zlib.h>

namespace engine {

std::string Gzip(const std::string& data) {
    z_stream z{};
    // 16 + window bits: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return "";
    // The bound is the worst case for this stream's settings, which lets one Z_FINISH call
    // complete; the surplus is cut off below.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : "";
}

}  // namespace engine
