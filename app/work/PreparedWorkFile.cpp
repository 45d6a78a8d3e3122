#include "PreparedWorkFile.h"

#include <cerrno>

namespace {

// Exiv2 can rebuild a damaged file into one it cannot open again: such a
// result never takes the place of a file that did open.
bool OpensAgain(const CString& path)
{
    CImiPtr<CImiImage> written(new CImiImage());
    return SUCCEEDED(written->Open(path)) && SUCCEEDED(written->ReadMetadata());
}

} // namespace

CPreparedWorkFile::CPreparedWorkFile(const CWorkKind& kind, int row, const CString& path, CWorkContext& context,
                                     IFileOperations& ops)
    : m_kind(kind), m_row(row), m_path(path), m_context(context), m_ops(ops)
{
}

CPreparedWorkFile::~CPreparedWorkFile() = default;

void CPreparedWorkFile::Run()
{
    m_result = Prepare();
}

HRESULT CPreparedWorkFile::Prepare()
{
    if (m_path.IsEmpty())
        return HResultFromErrno(ENOENT);
    CFileIdentity identity;
    int err = GetFileIdentity(m_ops, m_path, &identity);
    if (err != 0)
        return HResultFromErrno(err);
    CImiPtr<CImiImage> image(new CImiImage());
    HRESULT hr = image->Open(m_path);
    if (FAILED(hr))
        return hr;
    m_image = image;
    // The file opened must be the one just looked at, or its identity guards nothing.
    CFileIdentity opened;
    err = GetFileIdentity(m_ops, m_path, &opened);
    if (err != 0 || opened != identity)
        return HResultFromErrno(err != 0 ? err : ESTALE);
    hr = image->ReadMetadata();
    if (SUCCEEDED(hr))
        hr = m_kind.operate(*image, m_path, m_context);
    if (FAILED(hr) || !m_kind.writes)
        return hr;
    m_guarded = std::make_unique<CGuardedFileOperations>(m_ops, m_path, identity);
    m_replacement = std::make_unique<CFileReplacement>(m_path, *m_guarded);
    image->AllowLeavingOutAddedTags(m_kind.listsUnavailableTags);
    hr = image->PrepareReplacement(*m_replacement);
    if (SUCCEEDED(hr) && !OpensAgain(m_replacement->GetTemporaryPath()))
        hr = HResultFromErrno(EBADMSG);
    if (FAILED(hr))
        m_replacement->Discard();
    return hr;
}

HRESULT CPreparedWorkFile::Commit(bool toRecycleBin)
{
    if (FAILED(m_result) || !m_replacement)
        return m_result;
    return m_replacement->Commit(toRecycleBin);
}
