/*
 * Supplies decoder input: fixture bytes, computed RGB pixels, and JPEG files compressed in memory
 * with libjpeg. Both JPEG builders keep libjpeg's order: error manager, create, destination, image
 * fields, defaults, overrides, scanlines, finish, destroy. Only then is the finished buffer copied
 * into a vector and freed.
 */
#pragma once
// Pictures and encoded files made in the tests, and fixture bytes.
#include "Picture.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <string>
#include <vector>

inline std::vector<BYTE> ReadFixture(const std::string& relativePath)
{
    // A file that cannot be opened gives an empty vector, not a test failure.
    std::ifstream in(std::string(VELLUMAR_FIXTURES) + "/" + relativePath, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A smooth colour gradient, the kind of picture JPEG keeps well.
inline std::vector<BYTE> GradientPixels(u32 width, u32 height)
{
    std::vector<BYTE> rgb(size_t{width} * height * 3);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
        {
            BYTE* p = &rgb[(size_t{y} * width + x) * 3];
            // Dividing by width - 1 lets the last column reach 255: width 5 gives 0, 63, 127, 191,
            // 255. A width of 1 divides by 1 and gives 0.
            p[0] = static_cast<BYTE>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<BYTE>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = 128;
        }
    return rgb;
}

inline CPicture GradientPicture(u32 width, u32 height)
{
    CPicture picture;
    picture.SetPixels(width, height, GradientPixels(width, height));
    return picture;
}

// A JPEG of one flat colour in the given colour space (grey: 1 sample, CMYK: 4).
inline std::vector<BYTE> FlatJpeg(J_COLOR_SPACE space, const std::vector<BYTE>& sample, u32 width, u32 height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer of size 0 makes jpeg_mem_dest allocate one itself and grow it; the caller must
    // free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = static_cast<int>(sample.size());
    info.in_color_space = space;
    // The defaults depend on in_color_space, so that is set before, and they reset the quality
    // tables, so the quality is set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<BYTE> row;
    // One row serves for the whole picture. The sample must hold as many bytes as the colour space
    // has components.
    for (u32 x = 0; x < width; ++x)
        row.insert(row.end(), sample.begin(), sample.end());
    while (info.next_scanline < height)
    {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<BYTE> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A grey progressive JPEG whose every AC coefficient gets its own first scan and
// `refinements` successive-approximation scans: 1 + 63 x (1 + refinements) scans.
inline std::vector<BYTE> ManyScanJpeg(int refinements)
{
    std::vector<jpeg_scan_info> scans;
    scans.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, 0, 0, 0, 0});
    for (int k = 1; k < 64; ++k)
    {
        // With 2 refinements, coefficient k is sent first without its 2 low bits, then with bit 1
        // (2 to 1), then bit 0 (1 to 0). That is 3 scans each, 190 in all with the DC scan.
        scans.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, k, k, 0, refinements});
        for (int al = refinements - 1; al >= 0; --al)
            scans.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, k, k, al + 1, al});
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // jpeg_set_defaults clears the scan script, so it is set afterwards. libjpeg keeps the
    // pointer, so scans must outlive the compression.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<BYTE> row(16);
    for (int x = 0; x < 16; ++x)
        row[x] = static_cast<BYTE>(x * 16);
    while (info.next_scanline < 16)
    {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<BYTE> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}
