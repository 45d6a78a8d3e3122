/*
 * Creates a uniquely named folder, points HOME and three XDG variables at it, then calls GLib's
 * getters so that the paths they cache lie inside it.
 */
#include "ProcessHome.h"

#include <cstdlib>
#include <filesystem>
#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace {

std::string g_processHome;

void RemoveProcessHome()
{
    // The error_code overload reports failure without throwing; an exception leaving an exit
    // handler would terminate the program.
    std::error_code ignored;
    std::filesystem::remove_all(g_processHome, ignored);
}

class CProcessHomeEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartProcessHome(); }
};

testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CProcessHomeEnvironment);

} // namespace

void StartProcessHome()
{
    // A set path marks the work as done, so the environment's SetUp does nothing after main has
    // already called this.
    if (!g_processHome.empty())
        return;
    const char* home = std::getenv("HOME");
    std::string pattern = std::string(home != nullptr && *home != '\0' ? home : "/tmp") + "/vellumar-run-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        ADD_FAILURE() << "cannot make the run's home from " << pattern;
        return;
    }
    g_processHome = pattern;
    // Registered after g_processHome was constructed, so it runs before that string is destroyed.
    std::atexit(RemoveProcessHome);
    const std::pair<const char*, const char*> folders[] = {
        {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CONFIG_HOME", "/.config"}, {"XDG_CACHE_HOME", "/.cache"}};
    for (const auto& [variable, below] : folders)
    {
        std::filesystem::create_directories(g_processHome + below);
        setenv(variable, (g_processHome + below).c_str(), 1);
    }
    setenv("HOME", g_processHome.c_str(), 1);
    // GLib takes them now, whatever a test sets later.
    g_get_home_dir();
    g_get_user_data_dir();
    g_get_user_config_dir();
    g_get_user_cache_dir();
}
