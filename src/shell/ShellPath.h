#pragma once
// The form of a result's path that the shell can be given. Results keep
// plain paths, found through the long-path form, and the shell accepts only
// plain ones: past 260 characters it fails, a last name like a DOS device
// (aux.c, con.h, nul.txt) makes it act on the device, and a trailing dot or
// space is stripped, so it acts on another file ("a.txt." becomes "a.txt").
// Such a path is given through its short (8.3) form when the volume has one
// that is free of these problems; otherwise there is none and the caller
// refuses the operation.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

enum class ShellPathUse {
    Act,        // open, delete, properties, context menu: any name of the file will do
    Transfer,   // clipboard and drag: the receiver names its copy after the last name,
                // so only the folder part may take its short form
};

enum class ShellPathProblem { None, DeviceOrTrimmedName, TooLong };

struct ShellPath {
    std::wstring path;   // empty when there is no usable form
    ShellPathProblem problem = ShellPathProblem::None;
};

ShellPath ToShellPath(const std::wstring& path, ShellPathUse use);

// The shell forms of all the paths, in order; or none, after a warning owned
// by owner that names the first path without one.
std::optional<std::vector<std::wstring>> ToShellPathsOrWarn(HWND owner, const std::vector<std::wstring>& paths,
                                                            ShellPathUse use);

// "\\?\C:\..." or "\\?\UNC\server\share\...": how the program itself reaches
// the file whatever its length or name. A path already in that form stays.
std::wstring ShellLongPathForm(const std::wstring& path);
// The plain form of a path, without that prefix.
std::wstring StripLongPathPrefix(const std::wstring& path);

// Whether the name is one the Win32 layer rewrites: a DOS device name
// (with or without extension) or a name ending with a dot or a space.
bool IsRewrittenName(const std::wstring& name);

// Whether a file or folder exists at the path (any length, any name).
bool ShellPathExists(const std::wstring& path);
// Per path: whether no file or folder is at it any more.
std::vector<bool> MissingPaths(const std::vector<std::wstring>& paths);
