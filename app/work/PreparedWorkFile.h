#pragma once
// One file of a work up to the moment it takes its place: opened, read and
// treated and, for a work that writes, rebuilt into a synced temporary file
// beside it that opens again. A work whose operation reads nothing but the
// image has its files prepared ahead on a pool thread; the others prepare in
// place. The commit runs on the user-interface thread, in row order.
#include "CString.h"
#include "FileIdentity.h"
#include "FileReplacement.h"
#include "ImiImage.h"
#include "ReadAheadQueue.h"
#include "WorkKinds.h"

#include <memory>

class CPreparedWorkFile : public IReadAheadJob
{
public:
    CPreparedWorkFile(const CWorkKind& kind, int row, const CString& path, CWorkContext& context,
                      IFileOperations& ops);
    // A prepared file that was not committed leaves no temporary file behind.
    ~CPreparedWorkFile() override;
    CPreparedWorkFile(const CPreparedWorkFile&) = delete;
    CPreparedWorkFile& operator=(const CPreparedWorkFile&) = delete;

    // Prepares the file; called once.
    void Run() override;

    int GetRow() const { return m_row; }
    const CString& GetPath() const { return m_path; }
    // The work's result for the file: the preparation's failure, or the
    // commit's. The prepared file takes the original's place only while the
    // original is the file that was read (ENOENT, ESTALE otherwise, untouched).
    HRESULT Commit(bool toRecycleBin);
    // The treated image, null when it could not be opened.
    CImiImage* GetImage() const { return m_image.Get(); }

private:
    HRESULT Prepare();

    const CWorkKind& m_kind;
    const int m_row;
    const CString m_path;
    CWorkContext& m_context;
    IFileOperations& m_ops;
    CImiPtr<CImiImage> m_image;
    std::unique_ptr<CGuardedFileOperations> m_guarded;
    std::unique_ptr<CFileReplacement> m_replacement;
    HRESULT m_result = E_UNEXPECTED;
};
