/*
 * Builds the menu for one path from what GIO reports and carries out the item chosen from it. The
 * constructor queries the content type, fetches the recommended applications and derives the "Open
 * With" entries from them; Run later finds the chosen application in that same list by its id, so
 * the list lives as long as the model. Showing an item in its folder goes over D-Bus first and
 * falls back to opening the parent folder. GIO launch errors pass through FailureOf, which turns
 * them into a result code and a message.
 */
#include "ShellMenuModel.h"

#include "FileOperations.h"
#include "GioSupport.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

// The freedesktop file-manager interface, which file managers offer on the session bus.
constexpr const char* kFileManagerService = "org.freedesktop.FileManager1";
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";
// The call blocks its thread, so this bounds the wait before the fallback is tried.
constexpr int kFileManagerTimeoutMs = 3000;

// Frees the list nodes and also drops the reference held on each application.
struct GAppInfoListFree
{
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using CGAppInfoList = std::unique_ptr<GList, GAppInfoListFree>;

struct GCharFree
{
    void operator()(gchar* text) const { g_free(text); }
};
using CGCharPtr = std::unique_ptr<gchar, GCharFree>;

// Takes ownership of raw and frees it. A null raw gives the general message and E_FAIL; a null
// errorText means the caller wants no message.
HRESULT FailureOf(GError* raw, std::string* errorText)
{
    CGErrorPtr error(raw);
    if (errorText != nullptr)
        *errorText = error ? error->message : "The desktop could not carry out the action.";
    return error ? HResultFromErrno(ErrnoFromGError(error.get())) : E_FAIL;
}

std::string UriOf(const std::string& path)
{
    CGFilePtr file(g_file_new_for_path(path.c_str()));
    CGCharPtr uri(g_file_get_uri(file.get()));
    return uri ? uri.get() : std::string();
}

// Only a bus that is really there: without one, GIO would try to start a
// daemon of its own for the session.
bool HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A set address is not tested here; if nothing answers there, g_bus_get_sync fails and the
    // caller falls back.
    if (address != nullptr && *address != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status{};
    return runtime != nullptr && *runtime != '\0' && stat((std::string(runtime) + "/bus").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

// Asks the file manager to show the item selected in its folder.
bool ShowItemsThroughFileManager(const std::string& uri)
{
    if (!HasSessionBus())
        return false;
    GError* raw = nullptr;
    std::unique_ptr<GDBusConnection, GObjectUnref> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
    // Wrapped at once so that the error is freed on every way out; raw is then reset for the
    // second call.
    CGErrorPtr busError(raw);
    if (!bus)
        return false;
    const gchar* uris[] = {uri.c_str(), nullptr};
    raw = nullptr;
    // The interface has the same name as the service, hence the constant used twice. The "^as"
    // format reads the array up to its closing null pointer, and the call takes over the floating
    // parameter variant.
    GVariant* reply = g_dbus_connection_call_sync(
        bus.get(), kFileManagerService, kFileManagerPath, kFileManagerService, "ShowItems",
        g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr, &raw);
    CGErrorPtr callError(raw);
    // No reply means that no file manager took the call or that it timed out; the caller then
    // opens the folder instead.
    if (reply == nullptr)
        return false;
    g_variant_unref(reply);
    return true;
}

std::string ParentFolderOf(const std::string& path)
{
    CGFilePtr file(g_file_new_for_path(path.c_str()));
    CGFilePtr parent(g_file_get_parent(file.get()));
    // "/" has no parent, so it stands for its own folder.
    if (!parent)
        return path;
    CGCharPtr folder(g_file_get_path(parent.get()));
    return folder ? folder.get() : path;
}

} // namespace

// Keeps the GIO types out of the header.
struct CShellMenuModel::SPrivate
{
    CGAppInfoList recommended;
};

CShellMenuModel::CShellMenuModel(const std::string& path) : m_path(path), d(std::make_unique<SPrivate>())
{
    CGFilePtr file(g_file_new_for_path(path.c_str()));
    GError* raw = nullptr;
    std::unique_ptr<GFileInfo, GObjectUnref> info(
        g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, &raw));
    CGErrorPtr error(raw);
    // Without file information the model keeps its path only: Items() and OpenWithItems() stay
    // empty.
    if (!info)
        return;
    if (const char* type = g_file_info_get_content_type(info.get()); type != nullptr)
        m_contentType = type;

    if (!m_contentType.empty())
        d->recommended.reset(g_app_info_get_recommended_for_type(m_contentType.c_str()));
    for (GList* entry = d->recommended.get(); entry != nullptr; entry = entry->next)
    {
        auto* app = static_cast<GAppInfo*>(entry->data);
        const char* id = g_app_info_get_id(app);
        const char* name = g_app_info_get_display_name(app);
        // The id is what a menu item carries back to Run, so an application without one gets no
        // entry.
        if (id != nullptr && name != nullptr)
            m_openWith.push_back({ShellAction::OpenWith, name, id, false});
    }

    // Filled even when no content type or application was found; "Open With" then has an empty
    // submenu.
    m_items = {
        {ShellAction::Open, "Open", {}, false},
        {ShellAction::OpenWith, "Open With", {}, false},
        {ShellAction::ShowInFileManager, "Show in File Manager", {}, true},
        {ShellAction::CopyPath, "Copy Path", {}, false},
        {ShellAction::MoveToTrash, "Move to Trash", {}, true},
    };
}

// Defined here because unique_ptr needs the complete SPrivate to delete it.
CShellMenuModel::~CShellMenuModel() = default;

HRESULT CShellMenuModel::Run(const SShellMenuItem& item, const TextSink& copyText, std::string* errorText) const
{
    switch (item.action)
    {
    case ShellAction::Open:
        return OpenWithDefaultApplication(m_path, errorText);
    case ShellAction::OpenWith:
        for (GList* entry = d->recommended.get(); entry != nullptr; entry = entry->next)
        {
            auto* app = static_cast<GAppInfo*>(entry->data);
            if (item.applicationId != g_app_info_get_id(app))
                continue;
            CGFilePtr file(g_file_new_for_path(m_path.c_str()));
            // A one-node list on the stack is enough: the launch does not take it over, and file
            // outlives the call.
            GList files{file.get(), nullptr, nullptr};
            GError* raw = nullptr;
            return g_app_info_launch(app, &files, nullptr, &raw) ? S_OK : FailureOf(raw, errorText);
        }
        if (errorText != nullptr)
            *errorText = "The application is no longer available.";
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ShellAction::ShowInFileManager:
        if (ShowItemsThroughFileManager(UriOf(m_path)))
            return S_OK;
        return OpenWithDefaultApplication(ParentFolderOf(m_path), errorText);
    case ShellAction::CopyPath:
        // An empty std::function throws when called, so it is tested first and reported like a
        // clipboard failure.
        if (copyText && copyText(m_path))
            return S_OK;
        if (errorText != nullptr)
            *errorText = "The clipboard could not be opened.";
        return E_FAIL;
    case ShellAction::MoveToTrash:
        if (const int err = SystemFileOperations().Trash(m_path.c_str()); err != 0)
        {
            if (errorText != nullptr)
                *errorText = SystemMessageOf(HResultFromErrno(err));
            return HResultFromErrno(err);
        }
        return S_OK;
    }
    // Each case above returns, so only a value outside the enumeration gets here.
    return E_UNEXPECTED;
}

HRESULT OpenWithDefaultApplication(const std::string& path, std::string* errorText)
{
    GError* raw = nullptr;
    return g_app_info_launch_default_for_uri(UriOf(path).c_str(), nullptr, &raw) ? S_OK : FailureOf(raw, errorText);
}
