#pragma once
// Two applications of our own, registered for JPEG files and folders in the
// XDG folders that GIO reads (the run's own, ProcessHome.h), that record how
// the desktop started them. Install before the first GIO application call of
// the process: GIO reads the folders once.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

class CFakeDesktopApps
{
public:
    static constexpr const char* kViewerName = "Vellumar Test Viewer";
    static constexpr const char* kEditorName = "Vellumar Test Editor";

    static void Install()
    {
        const std::string data = g_get_user_data_dir();
        const std::string config = g_get_user_config_dir();
        std::filesystem::create_directories(data + "/applications");
        std::filesystem::create_directories(config);
        const std::string recorder = data + "/vellumar-launch-recorder.sh";
        WriteAtomically(recorder, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$VELLUMAR_LAUNCH_RECORD\"\n",
                        std::filesystem::perms::owner_all);
        WriteAtomically(data + "/applications/vellumar-test-viewer.desktop",
                        Entry(kViewerName, recorder, "viewer", "image/jpeg;inode/directory;"));
        WriteAtomically(data + "/applications/vellumar-test-editor.desktop",
                        Entry(kEditorName, recorder, "editor", "image/jpeg;"));
        WriteAtomically(config + "/mimeapps.list",
                        "[Default Applications]\n"
                        "image/jpeg=vellumar-test-viewer.desktop\n"
                        "inode/directory=vellumar-test-viewer.desktop\n"
                        "[Added Associations]\n"
                        "image/jpeg=vellumar-test-viewer.desktop;vellumar-test-editor.desktop;\n"
                        "inode/directory=vellumar-test-viewer.desktop;\n");
    }

    // Where the applications started from now on write their arguments.
    static void RecordInto(const std::string& path) { setenv("VELLUMAR_LAUNCH_RECORD", path.c_str(), 1); }

    // The record once it holds lines lines (the application runs on its own).
    static std::string WaitForRecord(const std::string& path, size_t lines)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline)
        {
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return text;
    }

private:
    static std::string Entry(const char* name, const std::string& recorder, const char* role, const char* types)
    {
        return std::string("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=\"" + recorder + "\" " + role +
               " %f\nMimeType=" + types + "\n";
    }

    // Parallel tests share the folders: each file appears whole, with its mode,
    // or not at all (GIO skips an application whose program is not executable).
    static void WriteAtomically(const std::string& path, const std::string& text,
                                std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write)
    {
        const std::string temporary = path + ".tmp" + std::to_string(getpid());
        std::ofstream(temporary, std::ios::binary) << text;
        std::filesystem::permissions(temporary, mode);
        std::filesystem::rename(temporary, path);
    }
};
