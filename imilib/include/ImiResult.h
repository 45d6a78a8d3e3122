#pragma once
// The library's own result codes, in the interface facility, and what each means.
#include "HResult.h"

#include <cstddef>

constexpr HRESULT E_IMI_SEEK_RANGE = MakeHResult(0x80040210u);
constexpr HRESULT E_IMI_NOT_OPEN = MakeHResult(0x80040250u);
constexpr HRESULT E_IMI_ALREADY_OPEN = MakeHResult(0x80040251u);
constexpr HRESULT E_IMI_NO_BUFFER = MakeHResult(0x80040252u);
constexpr HRESULT E_IMI_WRITE_NOT_SUPPORTED = MakeHResult(0x80040261u);
constexpr HRESULT E_IMI_UNKNOWN_IMAGE = MakeHResult(0x80040262u);
constexpr HRESULT E_IMI_READ_FAILED = MakeHResult(0x80040271u);
constexpr HRESULT E_IMI_WRITE_FAILED = MakeHResult(0x80040272u);
// The rebuilt file lacks metadata that the write was not asked to remove.
constexpr HRESULT E_IMI_WRITE_LOST_DATA = MakeHResult(0x80040273u);
constexpr HRESULT E_IMI_MAPPING_FAILED = MakeHResult(0x80040300u);
constexpr HRESULT E_IMI_DECODE_FAILED = MakeHResult(0x80040301u);
constexpr HRESULT E_IMI_XML_PARSE = MakeHResult(0x80040310u);

// Every code above. The message table in ImiResult.cpp has one row per code in
// this order; a static_assert there keeps the two in step.
constexpr HRESULT kImiResults[] = {
    E_IMI_SEEK_RANGE,   E_IMI_NOT_OPEN,    E_IMI_ALREADY_OPEN,   E_IMI_NO_BUFFER,
    E_IMI_WRITE_NOT_SUPPORTED, E_IMI_UNKNOWN_IMAGE, E_IMI_READ_FAILED, E_IMI_WRITE_FAILED,
    E_IMI_WRITE_LOST_DATA,
    E_IMI_MAPPING_FAILED, E_IMI_DECODE_FAILED, E_IMI_XML_PARSE,
};
constexpr size_t kImiResultCount = sizeof kImiResults / sizeof kImiResults[0];

// What a library code means, as one sentence; null for any other code.
const char* ImiResultMessage(HRESULT hr);
