#pragma once
// Wildcard matching of folder searches: "*" matches any run of characters,
// none included, "?" any one character, every other character itself with
// ASCII letters folded; the whole name must be consumed.

// With folderSearch, a pattern ending in ".*" also matches a name without a
// dot ("*.*" lists every entry), as folder searches of the original platform do.
bool BLFSWildcardMatch(const char16_t* pattern, const char16_t* name, bool folderSearch = false);
