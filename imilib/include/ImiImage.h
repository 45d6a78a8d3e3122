#pragma once
// CImiImage: one image file opened for metadata work. The file is mapped into
// memory and handed to Exiv2; its EXIF, IPTC and XMP blocks are read into a
// metadata set keyed by tag id, with the File values and the EXIF thumbnail.
// Writing rebuilds the whole file in memory and writes it to a target; the
// mapped file itself is never written.
#include "CString.h"
#include "FileOperations.h"
#include "HResult.h"
#include "ImiMemFileIo.h"
#include "ImiMetadata.h"
#include "ImiPtr.h"
#include "ImiRefCounted.h"
#include "ImiResult.h"
#include "ImiThumbnail.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Exiv2 {
class Image;
}
class CFileReplacement;
class CPicture;

class CImiImage : public CImiRefCounted
{
    IMI_DECLARE_CLASS();

public:
    CImiImage();
    ~CImiImage() override;
    CImiImage(const CImiImage&) = delete;
    CImiImage& operator=(const CImiImage&) = delete;

    // Maps the file and lets Exiv2 recognise it. The file's open error;
    // E_IMI_UNKNOWN_IMAGE when the bytes are none of the program's formats;
    // E_IMI_NOT_OPEN when Exiv2 fails otherwise.
    HRESULT Open(const char* path);

    // A new metadata set: the File values, then the file's EXIF items, the Aperture
    // derived from the FNumber, the IPTC items and the XMP items. The File values and
    // the Aperture are flagged modified, the items read from the file are not.
    // E_IMI_NOT_OPEN without an open image; E_IMI_READ_FAILED when Exiv2 cannot
    // parse the blocks (the set then holds the File values).
    HRESULT ReadMetadata();

    void GetMetadata(CImiPtr<CImiMetadata>* out) const { *out = m_metadata; }
    // Null is allowed: a write without a set rebuilds Exiv2's data as it is.
    void SetMetadata(CImiPtr<CImiMetadata> metadata) { m_metadata = std::move(metadata); }
    // The file's thumbnail is decoded on the first call, so that listing a folder
    // does not decode thumbnails it never shows.
    void GetThumbnail(CImiPtr<CImiThumbnail>* out) const;
    // A thumbnail set here replaces the file's at the next write; the file's own
    // thumbnail is never written back.
    void SetThumbnail(CImiPtr<CImiThumbnail> thumbnail);
    CImiMemFileIo& GetFileIo() { return m_file; }
    const CImiMemFileIo& GetFileIo() const { return m_file; }

    // Puts the flagged EXIF and IPTC items into Exiv2's data, rebuilds the file and
    // writes it whole to target (created or truncated). A set without items of a
    // block leaves that block as it is. The target's open error;
    // E_IMI_WRITE_NOT_SUPPORTED when Exiv2 cannot write the format, or refused a
    // clear or copy since the last write; E_IMI_READ_FAILED after a failed read;
    // E_IMI_WRITE_FAILED for other Exiv2 errors; E_IMI_WRITE_LOST_DATA when the
    // rebuilt file would lack a datum that was neither cleared nor deleted (Exiv2
    // drops what it cannot carry over); the write error. On a failure the
    // target is left empty or short. The image's own file is refused (E_INVALIDARG):
    // it is replaced through WriteMetadataReplacing.
    HRESULT WriteMetadata(const char* target);
    // As WriteMetadata, into the image's own file through a temporary "IMI" file in
    // its folder that then takes the file's place (the original goes to the trash
    // with toRecycleBin). On any failure the original keeps its content.
    HRESULT WriteMetadataReplacing(bool toRecycleBin, IFileOperations& ops = SystemFileOperations());
    // WriteMetadataReplacing up to its commit: the rebuilt file in replacement's
    // temporary file, prepared (replacement is made for the image's own file).
    HRESULT PrepareReplacement(CFileReplacement& replacement);
    // With allow, the writes that follow leave out a tag the write adds and the
    // rebuilt file cannot hold (a maker note Exiv2 cannot rebuild), and write the
    // rest, where they would refuse the file (E_IMI_WRITE_LOST_DATA); what the file
    // held is never left out. The imports allow it.
    void AllowLeavingOutAddedTags(bool allow) { m_leavesOutAddedTags = allow; }
    // The tag ids the last write left out, once each, in Exiv2's order.
    const std::vector<u32>& LeftOutTagIds() const { return m_leftOutTagIds; }
    // With EXIF GPS items in the set: GPS VersionID 2.2.0.0 and MapDatum "WGS-84"
    // where they are missing, flagged.
    void AddDefaultGpsTags();

    // Clears and copies act on Exiv2's data of the open image; a later
    // WriteMetadata brings them into a file. The clears do nothing before
    // ReadMetadata. A copy replaces its target block whole. An Exiv2 refusal (a
    // format that cannot hold the block) is returned and also by the next write.
    HRESULT ClearAllMetadata();
    HRESULT ClearExif();
    HRESULT ClearIptc();
    HRESULT ClearXmp();
    HRESULT CopyExifToXmp();
    HRESULT CopyXmpToExif();
    HRESULT CopyIptcToXmp();
    HRESULT CopyXmpToIptc();

    // Sets FocalLengthIn35mmFilm to FocalLength x factor (truncated), flagged; 1 when
    // set; 0 without a set or a rational FocalLength, or for a factor of 0.00001 or less.
    u32 SetFocalLengthIn35mm(double factor);
    // Decodes the whole file (BMP, JPEG or TIFF) into out. E_IMI_NOT_OPEN when the
    // file is not open; E_IMI_DECODE_FAILED.
    HRESULT DecodeImage(CPicture& out) const;
    // The whole image reduced into the thumbnail box, as a JPEG thumbnail; null
    // when the file cannot be decoded.
    CImiPtr<CImiThumbnailCompressed> ReduceToThumbnail() const;
    // Lets go of Exiv2's image and the file; the metadata set and the thumbnail stay.
    void Close();

    // The metadata export document of the set (ImiMetadataXml.h). The save error.
    HRESULT ExportMetadataXml(const char* path);
    HRESULT ExportMetadataXmlTemplate(const char* path, std::vector<u32> ids);
    // Applies the document's EXIF and IPTC values to the set, flagged, for a
    // following write; a value equal to the set's leaves its item as it is, so an
    // unchanged document rewrites nothing. E_IMI_XML_PARSE, changing nothing, when
    // it cannot be parsed. With refusedPaths, the tags whose records cannot be
    // set are added there once (LoadMetadataDocument).
    HRESULT ImportMetadataXml(const char* path, std::vector<CString>* refusedPaths = nullptr);

private:
    void AddFileValues(CImiMetadata& metadata) const;
    void ReadThumbnail();
    void DeriveAperture(CImiMetadata& metadata) const;
    // Runs one change of Exiv2's data; an Exiv2 error is kept for the next write.
    template <typename Change>
    HRESULT ChangeExiv2Data(Change change);
    // Puts the set into Exiv2's data and lets Exiv2 rebuild the file in memory.
    HRESULT RebuildFile(const BYTE** data, size_t* size);
    // Whether a write has anything to put into the file: a clear or copy, a new
    // thumbnail, a flagged EXIF, IPTC or XMP item.
    bool HasChangesToWrite();
    // Lets Exiv2 rebuild the file from its data and reads the keys back (CheckRebuiltKeys).
    HRESULT WriteAndCheck(const std::set<std::string>& meant, const BYTE** data, size_t* size,
                          std::vector<std::string>* lost);
    // Takes the lost keys out of Exiv2's data and of meant, keeping their tag ids;
    // false, changing nothing, when one was held or is not a tag's.
    bool LeaveOutAddedKeys(const std::vector<std::string>& lost, const std::set<std::string>& held,
                           std::set<std::string>& meant);
    void KeepLeftOutTagId(u32 tagId);
    void WriteThumbnail();

    CImiMemFileIo m_file;
    CImiPtr<CImiMetadata> m_metadata;
    mutable CImiPtr<CImiThumbnail> m_thumbnail;
    // The file's thumbnail, not yet decoded, and the kind it is decoded into.
    mutable std::vector<BYTE> m_thumbnailBytes;
    mutable CImiPtr<CImiThumbnail> m_thumbnailPending;
    std::unique_ptr<Exiv2::Image> m_image;
    // The thumbnail was made or replaced by the program, not read from the file.
    bool m_thumbnailReplaced = false;
    // An Exiv2 error of a clear or copy, reported by the next write.
    HRESULT m_pendingError = S_OK;
    // Exiv2 could not parse the file's blocks: writing it would lose them.
    bool m_readFailed = false;
    // A clear or copy has changed Exiv2's data since the file was opened.
    bool m_exiv2DataChanged = false;
    bool m_leavesOutAddedTags = false;
    std::vector<u32> m_leftOutTagIds;
};
