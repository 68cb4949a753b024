#pragma once
// How a leg the soak failed is played again alike, on its own. A leg's run plays from its own
// seed, but the legs before it leave files in the program's folder (the autosave, the game's
// progress, the settings), which a later leg's program reads as it starts: from the title, a
// run continues or begins with the partners and routes of those before. So the folder's files
// are kept as each leg starts; when the leg fails, they are kept on outside the test's folder,
// and the command printed plays that leg again from them (KAVRA_SOAK_FILES), for the turns it
// had left in the soak.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

class SoakLegReplay {
public:
    /// `snapshot`: a folder of the replay's own, where the program's files are kept as a leg
    /// starts (emptied then).
    explicit SoakLegReplay(std::filesystem::path snapshot) : snapshot_(std::move(snapshot)) {}

    /// A leg starts: the files the program's folder holds are kept, with the leg, the soak's
    /// seed and the turns the leg may play.
    void OnLegStart(const std::filesystem::path& folder, std::size_t leg, std::uint32_t soakSeed, std::int32_t turns)
    {
        leg_ = leg;
        seed_ = soakSeed;
        turns_ = turns;
        CopyFiles(folder, snapshot_);
        files_ = FileNames(snapshot_);
    }

    /// The leg failed: the files kept as it started go to `kept` (emptied first), which the
    /// command then names; the command that plays the leg again alike, `program` running it.
    std::string KeepAndDescribe(const std::filesystem::path& kept, const std::string& program) const
    {
        if (!files_.empty())
            CopyFiles(snapshot_, kept);
        std::ostringstream out;
        out << "play this leg again as it started with:\n  ";
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
            if (const char* value = std::getenv(name))
                out << name << "=" << value << " ";
        out << "KAVRA_SOAK=1 KAVRA_SOAK_SEED=" << seed_ << " KAVRA_SOAK_LEG=" << leg_
            << " KAVRA_SOAK_TURNS=" << turns_;
        if (!files_.empty())
            out << " KAVRA_SOAK_FILES=" << kept.string();
        out << " " << program << " --gtest_filter='ScriptedSoakProgram.*'";
        if (files_.empty()) {
            out << "\n  (the legs before left no file in the program's folder)";
        } else {
            out << "\n  (what the legs before left in the program's folder:";
            for (const std::string& file : files_)
                out << " " << file;
            out << ")";
        }
        return out.str();
    }

    /// Before the first leg: the files of a failed leg's start (KAVRA_SOAK_FILES) go into the
    /// program's folder.
    static void Restore(const std::filesystem::path& from, const std::filesystem::path& folder)
    {
        using std::filesystem::copy_options;
        std::filesystem::copy(from, folder, copy_options::recursive | copy_options::overwrite_existing);
    }

private:
    static void CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::error_code ignored;
        std::filesystem::remove_all(to, ignored);
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    }
    static std::vector<std::string> FileNames(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                names.push_back(entry.path().lexically_relative(folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path snapshot_;
    std::size_t leg_ = 0;
    std::uint32_t seed_ = 0;
    std::int32_t turns_ = 0;
    std::vector<std::string> files_;
};
