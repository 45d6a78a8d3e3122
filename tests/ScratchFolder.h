/*
 * Gives a test a private folder and temporary environment values, both undone by destructors.
 * Objects changing the same variable must end in reverse order of creation, as locals do, or an
 * older value comes back last.
 */
#pragma once
// A scratch folder in the temporary folder that removes itself with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class CScratchFolder
{
public:
    CScratchFolder()
    {
        // mkdtemp writes the chosen name over the X's, so it needs a writable string. On failure
        // m_path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "vellumar-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CScratchFolder()
    {
        // Owner rights come back first, because a test may have removed them and remove_all could
        // then not empty the folder. The error code keeps the destructor from throwing.
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string Str() const { return m_path.string(); }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

    // Writes a file below the folder, creating its folders.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is flushed
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = getenv(name))
        {
            // Copied before setenv, which may invalidate getenv's pointer. The flag tells an unset
            // variable from an empty one.
            m_hadValue = true;
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_hadValue)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadValue = false;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
