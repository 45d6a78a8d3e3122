/*
 * Prepares Exiv2 once per process, even when first calls coincide: silences its log, then
 * initializes the XMP parser.
 */
#include "Exiv2Setup.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

namespace {

void IgnoreExiv2Message(int, const char*) {}

} // namespace

void EnsureExiv2Initialized()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setHandler(IgnoreExiv2Message);
        Exiv2::XmpParser::initialize();
    });
}
