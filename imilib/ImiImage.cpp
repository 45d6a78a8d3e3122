/*
 * Keeps one image file open as a read-only buffer with an Exiv2 image over it, reads its EXIF,
 * IPTC and XMP into a CImiMetadata, and writes the edited result as a rebuilt file. Open comes
 * first, then ReadMetadata; edits go into m_metadata or, for the clear and copy calls, straight
 * into the Exiv2 data. Both ways of writing meet in RebuildFile, which merges the two, lets Exiv2
 * build the new file in memory and checks it for lost keys. A failed Exiv2 read or a failed change
 * is remembered and makes RebuildFile refuse.
 */
#include "ImiImage.h"

#include "Exiv2Image.h"
#include "FileReplacement.h"
#include "ImiImageBlocks.h"
#include "ImiMetadataXml.h"
#include "ImiStreamFileIo.h"
#include "ImiVarDateTime.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "MetadataKeys.h"
#include "OleDateTime.h"
#include "Picture.h"
#include "TagsRegistryServer.h"

#include <algorithm>
#include <cmath>
#include <exiv2/exiv2.hpp>
#include <sys/stat.h>

IMI_IMPLEMENT_CLASS(CImiImage, CImiRefCounted)

namespace {

constexpr u16 kThumbnailCompressionTag = 0x0103;
constexpr u16 kThumbnailJpegFormatTag = 0x0201;
constexpr long kJpegCompression = 6;

// Compares device and inode, so a link or another spelling of the path still counts as the same
// file. A null path, or one that stat cannot find such as a target not yet created, gives false.
bool IsSameFile(const char* a, const char* b)
{
    struct stat first;
    struct stat second;
    return a && b && stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Gives 0 when there is no registry, which callers can test before they use the id.
u32 TagIdOf(const char* path)
{
    const CTagsRegistryServer* registry = CTagsRegistryServer::GetInstance();
    return registry ? registry->TagIdFromPath(path) : 0;
}

// A file time as the local calendar time; invalid when it cannot be converted.
CImiVarSysDateTime DateOfFileTime(const FILETIME& time)
{
    // Only the whole seconds go in; the fraction of the file time is dropped.
    return CImiVarSysDateTime(COleDateTime(TimespecFromFileTime(time).tv_sec));
}

CImiVarAscii AsciiOf(const CString& text)
{
    return CImiVarAscii(text.GetString(), text.GetLength());
}

// Exiv2 rewrites TIFF-based files in place through the I/O's mmap, which for a
// memory I/O is the buffer it was given, and ours is a read-only view of the
// file. Writing one byte onto itself makes the memory I/O take its own copy
// first. False when the I/O still holds the buffer.
bool DetachFromBuffer(Exiv2::BasicIo& io, const BYTE* buffer)
{
    // Another address means that the I/O already works on its own copy.
    if (io.mmap(false) != buffer)
        return true;
    // Reading moves the position to 1, so it goes back to 0 before the same byte is written and
    // the contents stay as they were.
    Exiv2::byte first = 0;
    if (io.open() != 0 || io.read(&first, 1) != 1 || io.seek(0, Exiv2::BasicIo::beg) != 0 || io.write(&first, 1) != 1)
        return false;
    return io.mmap(false) != buffer;
}

// Judges the whole format by the access Exiv2 grants to its EXIF data; a format that is read-only
// there counts as not writable.
bool IsWritableFormat(int imageType)
{
    const Exiv2::AccessMode mode = Exiv2::ImageFactory::checkMode(imageType, Exiv2::mdExif);
    return mode == Exiv2::amWrite || mode == Exiv2::amReadWrite;
}

// The Exiv2 keys of the derived Aperture and the GPS defaults that a write adds.
constexpr const char* kDerivedKeys[] = {"Exif.Photo.ApertureValue", "Exif.GPSInfo.GPSVersionID",
                                        "Exif.GPSInfo.GPSMapDatum"};

} // namespace

CImiImage::CImiImage() : m_file(CString()) {}

CImiImage::~CImiImage()
{
    Close();
}

HRESULT CImiImage::Open(const char* path)
{
    if (!path)
        return E_INVALIDARG;
    m_file.SetPath(path);
    HRESULT hr = m_file.Open(IMI_IO_READ);
    if (FAILED(hr))
        return hr;
    // Opened into a local pointer, so that m_image changes only when Exiv2 accepts the file.
    Exiv2ImagePtr image;
    hr = OpenExiv2Image(m_file.GetBuffer(), m_file.GetSize(), &image);
    if (FAILED(hr))
        return hr;
    m_image = std::move(image);
    return S_OK;
}

// Starts a new CImiMetadata on each call, so edits made in the previous one are dropped. The file
// values go in before Exiv2 reads anything and are therefore present even when this returns
// E_IMI_READ_FAILED.
HRESULT CImiImage::ReadMetadata()
{
    if (!m_file.IsOpen() || !m_image)
        return E_IMI_NOT_OPEN;
    m_metadata = nullptr;
    m_metadata = new CImiMetadata();
    CImiMetadata& metadata = *m_metadata;
    AddFileValues(metadata);

    try
    {
        m_image->readMetadata();
    }
    catch (const std::exception&)
    {
        // RebuildFile checks this flag and refuses to write until a later read succeeds.
        m_readFailed = true;
        return E_IMI_READ_FAILED;
    }
    m_readFailed = false;

    try
    {
        const Exiv2::ExifData& exif = m_image->exifData();
        if (!exif.empty())
        {
            ReadExifItems(exif, metadata);
            ReadThumbnail();
            // Has to follow ReadExifItems, because it looks up the FNumber among the items added
            // there.
            DeriveAperture(metadata);
        }
        if (!m_image->iptcData().empty())
            ReadIptcItems(m_image->iptcData(), metadata);
        if (!m_image->xmpData().empty())
            ReadXmpItems(m_image->xmpData(), metadata);
    }
    catch (const std::exception&)
    {
        return E_IMI_READ_FAILED;
    }
    return S_OK;
}

void CImiImage::AddFileValues(CImiMetadata& metadata) const
{
    CString text;
    metadata.AddItemValue(TagIdOf("/File/Main/FilePath"), AsciiOf(m_file.GetPath()));
    m_file.GetFileName(&text);
    metadata.AddItemValue(TagIdOf("/File/Main/FileName"), AsciiOf(text));
    m_file.GetFolder(&text);
    metadata.AddItemValue(TagIdOf("/File/Main/FileLocation"), AsciiOf(text));
    m_file.GetExtension(&text);
    metadata.AddItemValue(TagIdOf("/File/Main/FileExtension"), AsciiOf(text));
    metadata.AddItemValue(TagIdOf("/File/Main/FileSize"), CImiVarLong(1, m_file.GetSize()));

    // On failure the times are set back to zero, so that no half-filled structure reaches the
    // three dates.
    CFileTimes times{};
    if (FAILED(m_file.ReadTimes(&times)))
        times = CFileTimes{};
    metadata.AddItemValue(TagIdOf("/File/Main/DateCreation"), DateOfFileTime(times.creation));
    metadata.AddItemValue(TagIdOf("/File/Main/DateLastAccess"), DateOfFileTime(times.lastAccess));
    metadata.AddItemValue(TagIdOf("/File/Main/DateLastWrite"), DateOfFileTime(times.lastWrite));
}

// Finds the thumbnail and copies its bytes, but does not decode it: m_thumbnailPending gets an
// empty object of the right kind and m_thumbnailBytes the data, which GetThumbnail decodes on the
// first request. Reading many files thus costs no decoding unless a thumbnail is asked for.
void CImiImage::ReadThumbnail()
{
    // Exiv2's own thumbnail lookup finds each tag by its key text; one pass over
    // the data finds the two that tell the kind, as Exiv2 would decide it.
    static const int thumbnailIfd = Exiv2::ExifKey("Exif.Thumbnail.Compression").ifdId();
    const Exiv2::ExifData& exif = m_image->exifData();
    const Exiv2::Exifdatum* compression = nullptr;
    const Exiv2::Exifdatum* jpegFormat = nullptr;
    for (const Exiv2::Exifdatum& datum : exif)
    {
        if (datum.ifdId() != thumbnailIfd)
            continue;
        if (datum.tag() == kThumbnailCompressionTag && !compression)
            compression = &datum;
        else if (datum.tag() == kThumbnailJpegFormatTag && !jpegFormat)
            jpegFormat = &datum;
    }
    // A Compression tag without a value cannot tell the kind, so the file counts as having no
    // thumbnail.
    if (compression && compression->count() == 0)
        return;
    // Compression decides when it is present: 6 is JPEG and any other value uncompressed, even
    // beside a 0x0201 tag. Without it, a 0x0201 tag alone means JPEG, and with neither tag there
    // is no thumbnail.
    const bool compressed = compression ? compression->toLong() == kJpegCompression : jpegFormat != nullptr;
    if (!compression && !compressed)
        return;
    CImiPtr<CImiThumbnail> thumbnail;
    if (compressed)
        thumbnail = new CImiThumbnailCompressed();
    else
        thumbnail = new CImiThumbnailUncompressed();
    // JPEG bytes come from the data area of tag 0x0201. If Compression is 6 but that tag is
    // missing, the buffer stays empty and the next check returns.
    const Exiv2::DataBuf bytes =
        compressed ? (jpegFormat ? jpegFormat->dataArea() : Exiv2::DataBuf()) : Exiv2::ExifThumbC(exif).copy();
    // The upper limit is there because Decode takes a 32-bit length.
    if (!bytes.pData_ || bytes.size_ <= 0 || static_cast<u64>(bytes.size_) > 0xFFFFFFFFu)
        return;
    m_thumbnailBytes.assign(bytes.pData_, bytes.pData_ + bytes.size_);
    m_thumbnailPending = thumbnail;
    m_thumbnailReplaced = false;
}

// Decodes on the first call after a read and keeps the result, although the method is const. The
// pending object is dropped whether or not decoding worked, so a damaged thumbnail is tried only
// once.
void CImiImage::GetThumbnail(CImiPtr<CImiThumbnail>* out) const
{
    if (m_thumbnailPending)
    {
        // A thumbnail that does not decode leaves the member as it was.
        if (m_thumbnailPending->Decode(m_thumbnailBytes.data(), static_cast<u32>(m_thumbnailBytes.size())))
            m_thumbnail = m_thumbnailPending;
        m_thumbnailPending = nullptr;
        m_thumbnailBytes.clear();
        // clear alone would keep the capacity, and with it the memory of the encoded bytes.
        m_thumbnailBytes.shrink_to_fit();
    }
    *out = m_thumbnail;
}

// Adds an Aperture computed from the FNumber when the file has none; an existing Aperture is left
// alone. The class of the value is checked before the cast, so an FNumber of another type adds
// nothing.
void CImiImage::DeriveAperture(CImiMetadata& metadata) const
{
    const u32 apertureId = TagIdOf("/Exif/Photo/Aperture");
    const u32 fNumberId = TagIdOf("/Exif/Photo/FNumber");
    if (!apertureId || !fNumberId || metadata.FindItem(apertureId))
        return;
    CImiPtr<CImiVar> fNumber;
    metadata.GetValue(fNumber, fNumberId);
    CImiURational rational;
    if (!fNumber || !fNumber->IsA(&CImiVarRational::ClassInfo) ||
        !static_cast<const CImiVarRational*>(fNumber.Get())->GetRational(rational, 0))
        return;
    // The APEX value 2 log2 f; an FNumber of 0, below 1 or infinite has none that a
    // rational can hold.
    const double f = rational.ToDouble();
    if (!std::isfinite(f) || f < 1.0)
        return;
    // An FNumber of 4 gives 2 log2 4 = 4, and 1 gives 0. Since f is at least 1 here, the result is
    // not negative and fits the unsigned rational.
    const CImiSRational apex = ApexApertureOfFNumber(f);
    CImiVarRational aperture(1, 0, 1);
    aperture.SetRational(CImiURational(static_cast<u32>(apex.numerator), static_cast<u32>(apex.denominator)), 0);
    metadata.AddItemValue(apertureId, aperture);
}

// Drops the pending thumbnail of the file first; otherwise the next GetThumbnail would decode it
// over the one set here. A null thumbnail does not count as a replacement, so WriteThumbnail then
// leaves the EXIF data as it is.
void CImiImage::SetThumbnail(CImiPtr<CImiThumbnail> thumbnail)
{
    m_thumbnailPending = nullptr;
    m_thumbnailBytes.clear();
    m_thumbnail = std::move(thumbnail);
    m_thumbnailReplaced = static_cast<bool>(m_thumbnail);
}

// Adds a version and a map datum only if the metadata already has items in EXIF subgroup 3, so a
// picture without them does not gain GPS data by being written. Values that are present are kept.
void CImiImage::AddDefaultGpsTags()
{
    if (!m_metadata || m_metadata->GetCount(IMI_GROUP_EXIF) == 0 ||
        m_metadata->GetCount(static_cast<u16>(MakeGroupKey(IMI_GROUP_EXIF, 3))) == 0)
        return;
    const u32 versionId = TagIdOf("/Exif/Gps/VersionID");
    const u32 mapDatumId = TagIdOf("/Exif/Gps/MapDatum");
    if (versionId && !m_metadata->FindItem(versionId))
    {
        const BYTE version[] = {2, 2, 0, 0};
        m_metadata->AddItemValue(versionId, CImiVarByte(version, 4));
    }
    if (mapDatumId && !m_metadata->FindItem(mapDatumId))
        m_metadata->AddItemValue(mapDatumId, AsciiOf("WGS-84"));
}

// Only a thumbnail handed over through SetThumbnail is written; one that was read from the file is
// still in the EXIF data.
void CImiImage::WriteThumbnail()
{
    if (!m_thumbnail || !m_thumbnailReplaced)
        return;
    std::vector<BYTE> bytes;
    if (m_thumbnail->Encode(bytes) && !bytes.empty())
        Exiv2::ExifThumb(m_image->exifData()).setJpegThumbnail(bytes.data(), static_cast<long>(bytes.size()));
}

// Builds the new file in memory and hands out a pointer to it. The bytes stay owned by this
// object, either in the file's buffer or in the Exiv2 image's I/O, so the caller must use them
// before the next rebuild or Close.
HRESULT CImiImage::RebuildFile(const BYTE** data, size_t* size)
{
    if (!m_image)
        return E_IMI_NOT_OPEN;
    // Exiv2 would write back only what it managed to read and drop the rest.
    if (m_readFailed)
        return E_IMI_READ_FAILED;
    // Set when an earlier clear or copy call failed, which may have left the Exiv2 data half
    // changed.
    if (FAILED(m_pendingError))
        return m_pendingError;
    m_leftOutTagIds.clear();
    if (m_metadata)
        AddDefaultGpsTags();
    // Exiv2 rebuilds even an unchanged file otherwise than it found it (a PSD loses
    // the IFD0 tags of uncompressed images): a write of nothing keeps the file's bytes.
    if (!HasChangesToWrite() && IsWritableFormat(m_image->imageType()))
    {
        *data = m_file.GetBuffer();
        *size = m_file.GetSize();
        return S_OK;
    }
    try
    {
        // Taken after the clear and copy calls have done their work but before the items are
        // merged, so a key in meant that is not in held was added by this rebuild.
        const std::set<std::string> held = MetadataKeysOf(*m_image, true);
        if (m_metadata)
        {
            WriteExifItems(*m_metadata, m_image->exifData());
            WriteThumbnail();
            std::vector<u32> unwritten;
            WriteIptcItems(*m_metadata, m_image->iptcData(), &unwritten);
            if (m_leavesOutAddedTags)
                for (u32 tagId : unwritten)
                    KeepLeftOutTagId(tagId);
        }
        // Must come before WriteAndCheck, whose writeMetadata may write through the I/O's mapping.
        if (!DetachFromBuffer(m_image->io(), m_file.GetBuffer()))
            return E_IMI_WRITE_FAILED;
        // What the file is to hold: what it held, less what was cleared or deleted,
        // plus what was added. Exiv2 may rebuild less without a word. The values the
        // program derives are not the user's: a format without room for them loses nothing.
        std::set<std::string> meant = MetadataKeysOf(*m_image, true);
        // A derived key that the file already held stays in meant, so losing it still counts as
        // lost data.
        for (const char* derived : kDerivedKeys)
            if (!held.count(derived))
                meant.erase(derived);
        if (m_leavesOutAddedTags)
            for (const std::string& key : meant)
                if (!held.count(key) && IsLeftOutOfRebuild(key, m_image->imageType()))
                    KeepLeftOutTagId(TagIdOfMetadataKey(key));
        std::vector<std::string> lost;
        const HRESULT hr = WriteAndCheck(meant, data, size, &lost);
        // A second attempt is made only if keys were lost, leaving out is allowed and all lost
        // keys are additions. With held {A} and meant {A, B}, losing B removes B and writes again,
        // while losing A returns the error.
        if (hr != E_IMI_WRITE_LOST_DATA || !m_leavesOutAddedTags || !LeaveOutAddedKeys(lost, held, meant))
            return hr;
        // No list is asked for this time: if keys are still missing, the result is an error and
        // not a third attempt.
        const HRESULT rewritten = WriteAndCheck(meant, data, size, nullptr);
        // Without a rebuilt file there is nothing that the tags could have been left out of.
        if (FAILED(rewritten))
            m_leftOutTagIds.clear();
        return rewritten;
    }
    catch (const Exiv2::AnyError& error)
    {
        return WriteErrorCode(error.code());
    }
    catch (const std::exception&)
    {
        return E_IMI_WRITE_FAILED;
    }
}

// True after any clear or copy call, a replaced thumbnail or a modified item. Items of the file
// group, such as path and size, describe the file from outside and do not count.
bool CImiImage::HasChangesToWrite()
{
    if (m_exiv2DataChanged || m_thumbnailReplaced)
        return true;
    if (m_metadata)
        for (CImiMetadata::Position at = m_metadata->GetFirstPosition(0); at; m_metadata->GetNextPosition(at, 0))
            if (m_metadata->GetAt(at).IsModified() && GroupOfId(m_metadata->GetAt(at).GetTagId()) != IMI_GROUP_FILE)
                return true;
    return false;
}

HRESULT CImiImage::WriteAndCheck(const std::set<std::string>& meant, const BYTE** data, size_t* size,
                                 std::vector<std::string>* lost)
{
    // The image was opened from memory, so this writes to the memory I/O and leaves the file on
    // disk untouched.
    m_image->writeMetadata();
    Exiv2::BasicIo& io = m_image->io();
    *size = io.size();
    *data = io.mmap(false);
    // A null mapping is acceptable only for an empty result.
    if (!*data && *size != 0)
        return E_IMI_WRITE_FAILED;
    return CheckRebuiltKeys(meant, m_image->imageType(), *data, *size, lost);
}

// Removes lost keys from the Exiv2 data and from meant so that the file can be written without
// them. It refuses when one of them was in the file before or has no tag id to report.
bool CImiImage::LeaveOutAddedKeys(const std::vector<std::string>& lost, const std::set<std::string>& held,
                                  std::set<std::string>& meant)
{
    // All keys are checked before the first is erased, so a refusal leaves the data and meant
    // unchanged.
    for (const std::string& key : lost)
        if (held.count(key) || !TagIdOfMetadataKey(key))
            return false;
    Exiv2::ExifData& exif = m_image->exifData();
    Exiv2::IptcData& iptc = m_image->iptcData();
    for (const std::string& key : lost)
    {
        // Erasing invalidates iterators and a key can occur several times, so the search starts
        // afresh after each erase until none is left.
        if (key.compare(0, 5, "Exif.") == 0)
            for (auto it = exif.findKey(Exiv2::ExifKey(key)); it != exif.end(); it = exif.findKey(Exiv2::ExifKey(key)))
                exif.erase(it);
        else
            for (auto it = iptc.findKey(Exiv2::IptcKey(key)); it != iptc.end(); it = iptc.findKey(Exiv2::IptcKey(key)))
                iptc.erase(it);
        meant.erase(key);
        KeepLeftOutTagId(TagIdOfMetadataKey(key));
    }
    return true;
}

// Skips 0 and ids already listed, since a tag can be reported both by the IPTC merge and by the
// key checks.
void CImiImage::KeepLeftOutTagId(u32 tagId)
{
    if (tagId && std::find(m_leftOutTagIds.begin(), m_leftOutTagIds.end(), tagId) == m_leftOutTagIds.end())
        m_leftOutTagIds.push_back(tagId);
}

HRESULT CImiImage::WriteMetadata(const char* target)
{
    // The open file is mapped: truncating it would pull the data from under Exiv2.
    if (IsSameFile(target, m_file.GetPath()))
        return E_INVALIDARG;
    CImiStreamFileIo file(target);
    // Opened before the rebuild, so a target that cannot be opened costs no rebuilding.
    HRESULT hr = file.Open(IMI_IO_WRITE);
    if (FAILED(hr))
        return hr;
    const BYTE* data = nullptr;
    size_t size = 0;
    hr = RebuildFile(&data, &size);
    // WriteBlock takes a 32-bit length; without the check a larger size would be cut to its low
    // bits, 4 GiB plus 10 bytes becoming 10.
    if (SUCCEEDED(hr))
        hr = size > 0xFFFFFFFFu ? E_IMI_WRITE_FAILED : file.WriteBlock(data, static_cast<u32>(size));
    // Closed on failure too. The first error is the one returned, and an error on closing counts
    // because written data may only then be found not to have arrived.
    const HRESULT closed = file.Close();
    return FAILED(hr) ? hr : FAILED(closed) ? closed : hr;
}

// Commit is reached only after the temporary file has been created, filled and prepared without an
// error.
HRESULT CImiImage::WriteMetadataReplacing(bool toRecycleBin, IFileOperations& ops)
{
    if (!m_image)
        return E_IMI_NOT_OPEN;
    CFileReplacement replacement(m_file.GetPath(), ops);
    const HRESULT hr = PrepareReplacement(replacement);
    return FAILED(hr) ? hr : replacement.Commit(toRecycleBin);
}

// Does everything short of Commit, so the caller decides when the original is replaced.
HRESULT CImiImage::PrepareReplacement(CFileReplacement& replacement)
{
    if (!m_image)
        return E_IMI_NOT_OPEN;
    // Created before the rebuild, so a folder that takes no new file is noticed before the costly
    // part.
    HRESULT hr = replacement.CreateTemporary();
    if (FAILED(hr))
        return hr;
    const BYTE* data = nullptr;
    size_t size = 0;
    hr = RebuildFile(&data, &size);
    if (FAILED(hr))
        return hr;
    hr = replacement.Write(data, size);
    if (FAILED(hr))
        return hr;
    return replacement.Prepare();
}

// Runs a change on Exiv2's own data and turns exceptions into result codes. An error stays in
// m_pendingError: a later change that succeeds returns S_OK but does not reset it, and RebuildFile
// keeps refusing.
template <typename Change>
HRESULT CImiImage::ChangeExiv2Data(Change change)
{
    if (!m_image)
        return E_IMI_NOT_OPEN;
    // Set before the change runs, because one that throws may already have altered part of the
    // data.
    m_exiv2DataChanged = true;
    try
    {
        change(*m_image);
        return S_OK;
    }
    catch (const Exiv2::AnyError& error)
    {
        m_pendingError = WriteErrorCode(error.code());
    }
    catch (const std::exception&)
    {
        m_pendingError = E_IMI_WRITE_FAILED;
    }
    return m_pendingError;
}

// Clears Exiv2's data only; the items in m_metadata stay as they are. Before any ReadMetadata
// there is nothing to clear, and the call succeeds without marking a change.
HRESULT CImiImage::ClearAllMetadata()
{
    if (!m_metadata)
        return S_OK;
    return ChangeExiv2Data([](Exiv2::Image& image) {
        image.clearExifData();
        image.clearIptcData();
        image.clearXmpData();
    });
}

HRESULT CImiImage::ClearExif()
{
    if (!m_metadata)
        return S_OK;
    return ChangeExiv2Data([](Exiv2::Image& image) { image.clearExifData(); });
}

HRESULT CImiImage::ClearIptc()
{
    if (!m_metadata)
        return S_OK;
    return ChangeExiv2Data([](Exiv2::Image& image) { image.clearIptcData(); });
}

HRESULT CImiImage::ClearXmp()
{
    if (!m_metadata)
        return S_OK;
    return ChangeExiv2Data([](Exiv2::Image& image) { image.clearXmpData(); });
}

// Converts into an empty XmpData that then takes the place of the old one, so earlier XMP
// properties are replaced and not merged. The source is Exiv2's data, so edits that are still only
// in m_metadata are not part of the copy.
HRESULT CImiImage::CopyExifToXmp()
{
    return ChangeExiv2Data([](Exiv2::Image& image) {
        Exiv2::XmpData xmp;
        Exiv2::copyExifToXmp(image.exifData(), xmp);
        image.setXmpData(xmp);
    });
}

// The new EXIF data replaces the old as a whole: tags that the conversion does not produce, the
// thumbnail's among them, are gone afterwards.
HRESULT CImiImage::CopyXmpToExif()
{
    return ChangeExiv2Data([](Exiv2::Image& image) {
        Exiv2::ExifData exif;
        Exiv2::copyXmpToExif(image.xmpData(), exif);
        image.setExifData(exif);
    });
}

// Replaces all XMP, including what an earlier CopyExifToXmp put there, so the two calls do not add
// up.
HRESULT CImiImage::CopyIptcToXmp()
{
    return ChangeExiv2Data([](Exiv2::Image& image) {
        Exiv2::XmpData xmp;
        Exiv2::copyIptcToXmp(image.iptcData(), xmp);
        image.setXmpData(xmp);
    });
}

// Datasets without a converted XMP counterpart do not survive, as the IPTC data is replaced whole.
HRESULT CImiImage::CopyXmpToIptc()
{
    return ChangeExiv2Data([](Exiv2::Image& image) {
        Exiv2::IptcData iptc;
        Exiv2::copyXmpToIptc(image.xmpData(), iptc);
        image.setIptcData(iptc);
    });
}

// Multiplies the focal length by factor and stores the product as the 35 mm equivalent; returns 1
// if a value was set and 0 otherwise. A focal length of 35 with a factor of 1.5 gives 52.5, stored
// as 52.
u32 CImiImage::SetFocalLengthIn35mm(double factor)
{
    // Written as a negated comparison so that a NaN factor is refused as well.
    if (!m_metadata || !(factor > 0.00001))
        return 0;
    CImiPtr<CImiVar> focalLength;
    m_metadata->GetValue(focalLength, TagIdOf("/Exif/Photo/FocalLength"));
    CImiURational rational;
    if (!focalLength || !focalLength->IsA(&CImiVarRational::ClassInfo) ||
        !static_cast<const CImiVarRational*>(focalLength.Get())->GetRational(rational, 0))
        return 0;
    const u32 equivalentId = TagIdOf("/Exif/Photo/FocalLengthIn35mmFilm");
    CImiPtr<CImiVar> equivalent = CreateValue(equivalentId);
    if (!equivalent)
        return 0;
    // Truncated toward zero; out-of-range products keep their low 32 bits.
    const double product = rational.ToDouble() * factor;
    // Converting a double outside the range of i64 is undefined, and the limit lies just below its
    // maximum of about 9.22e18. Larger or non-finite products become 0.
    const i64 whole = std::isfinite(product) && std::fabs(product) < 9.2e18 ? static_cast<i64>(product) : 0;
    equivalent->SetULong(static_cast<u32>(whole), 0);
    m_metadata->SetValue(equivalentId, equivalent);
    return 1;
}

// Decodes the file's buffer directly, without m_image, so edits to the metadata have no influence
// on the picture.
HRESULT CImiImage::DecodeImage(CPicture& out) const
{
    if (!m_file.IsOpen())
        return E_IMI_NOT_OPEN;
    return out.Decode(m_file.GetBuffer(), m_file.GetSize(), PICTURE_FORMAT_ANY) ? S_OK : E_IMI_DECODE_FAILED;
}

// Returns null if the picture does not decode, its size cannot be fitted or the thumbnail cannot
// be created. The result is not stored here; it has to go through SetThumbnail to be written.
CImiPtr<CImiThumbnailCompressed> CImiImage::ReduceToThumbnail() const
{
    CPicture picture;
    u32 width = 0;
    u32 height = 0;
    if (FAILED(DecodeImage(picture)) ||
        !FitThumbnailSize(picture.GetWidth(), picture.GetHeight(), IMI_THUMBNAIL_BOX, &width, &height))
        return nullptr;
    CImiPtr<CImiThumbnailCompressed> reduced(new CImiThumbnailCompressed());
    if (!reduced->CreateFrom(picture, width, height))
        return nullptr;
    return reduced;
}

void CImiImage::Close()
{
    // The Exiv2 image was opened over the file's buffer, so it has to go before the file is
    // closed.
    m_image.reset();
    if (m_file.IsOpen())
        m_file.Close();
}

HRESULT CImiImage::ExportMetadataXml(const char* path)
{
    return SaveMetadataDocument(path, m_metadata.Get(), nullptr);
}

// Passes the list of ids along, where ExportMetadataXml passes null for no list.
HRESULT CImiImage::ExportMetadataXmlTemplate(const char* path, std::vector<u32> ids)
{
    return SaveMetadataDocument(path, m_metadata.Get(), &ids);
}

HRESULT CImiImage::ImportMetadataXml(const char* path, std::vector<CString>* refusedPaths)
{
    // With metadata present, both pointers share one object and the import goes straight into it.
    // Otherwise a new object is filled, and m_metadata takes it only if loading succeeds.
    CImiPtr<CImiMetadata> metadata = m_metadata ? m_metadata : CImiPtr<CImiMetadata>(new CImiMetadata());
    const HRESULT hr = LoadMetadataDocument(path, *metadata, refusedPaths);
    if (SUCCEEDED(hr))
        m_metadata = metadata;
    return hr;
}
