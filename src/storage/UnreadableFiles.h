#pragma once
// Storage files that are there but cannot be read: locked by another
// program, larger than the size cap, not well-formed, or with another root.
// The program starts without what such a file holds; so that what it writes
// later does not destroy it, the file is renamed beside itself, to a name
// that says so, just before a new one is written in its place. Until then it
// stays where it is, and the next start may well read it.
// User-interface thread only, like every storage file.

#include <string>
#include <vector>

// Remembers path as unreadable; noting it again changes nothing.
void NoteUnreadableFile(const std::wstring& path);

// The files noted since the last call, in the order noted, for the one
// message that tells the user at start-up.
std::vector<std::wstring> TakeUnreadableFileNotes();

// Called before path is written. When path was noted and is still there,
// renames it to the first free UnreadableName. False when it is there and
// could not be set aside: path must not be written then.
bool SetAsideBeforeWriting(const std::wstring& path);

// Where an unreadable file is kept: "settings.xml" gives
// "settings.unreadable.xml", and for n from 2 "settings.unreadable(n).xml".
std::wstring UnreadableName(const std::wstring& path, int n);
