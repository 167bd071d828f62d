#pragma once
// The files a program keeps in its own folder (the door's score table, its
// log, its screen file, the question file) and the symbolic links a sysop
// puts in their place. A link to an existing regular file is followed: it is
// how one table is shared by the doors of several folders, or a log kept
// elsewhere. A link to nothing is never created through (its target could be
// any file the program may create: another user's start-up file, a key
// list), and a link to anything else than a regular file is refused. Like
// the kernel's protected_symlinks rule for shared folders, a link is
// followed only when it belongs to this program's user, to the owner of the
// folder it stands in, or to root: a second local user who may write the
// folder cannot aim the program's writes at a file of their choice.
#include <filesystem>
#include <string>

namespace fenq {

// The file that name stands for, found without regard to case
// (ResolveCaseInsensitive): name itself when it is a regular file or not
// there yet, the target of a link that may be followed (as a path without
// links), else false with why saying what is wrong ("Trv1.Dat is a link to
// nothing").
bool ResolveOwnFile(const std::filesystem::path& name, std::filesystem::path& file, std::string* why = nullptr);

// Opens name as ResolveOwnFile finds it, with flags (O_RDONLY, O_WRONLY,
// O_RDWR, O_APPEND, O_CREAT), through OpenRegularFile. O_CREAT creates only
// a name that is not there, in its own folder: never a link's target, and a
// link put there after the look is not followed either. Returns the
// descriptor (opened, when given, is the file it stands for), or -1 with
// why (when given) and errno set.
int OpenOwnFile(const std::filesystem::path& name, int flags, std::filesystem::path* opened = nullptr,
                std::string* why = nullptr);

}  // namespace fenq
