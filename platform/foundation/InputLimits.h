#pragma once
// How much the readers of outside input take: layout files, server answers,
// cache and settings files, property lists, pictures, strings tables. Each
// reader checks these before anything recursive runs over the input, and
// answers a clear error instead of running out of stack or memory.
// ARCHITECTURE.md ("Input from outside") lists the readers.
#include <cstddef>
#include <cstdint>

namespace plat::limits {

// Deepest nesting of arrays and objects (JSON) or arrays and dictionaries
// (property lists). A layout record nests about seven levels (record, layout
// dictionary, section, entry, parameters, point list, point); 512 leaves room
// for anything real, while every recursive walk over a value (copy, compare,
// dump, conversion) stays within a few hundred KiB of stack, far from the end
// of even a secondary thread's.
inline constexpr std::size_t kMaxNesting = 512;

// Largest JSON text read. Layouts are a few KiB and the default-layout
// downloads a few hundred; tens of MiB are plenty, and the reader never holds
// more than a few copies of one.
inline constexpr std::size_t kMaxJsonBytes = std::size_t{32} << 20;

// Most values a JSON text may hold: every scalar, array and object counts
// one, wherever it stands (an object's keys do not count). A value costs the
// text as little as three bytes ("[],", "\"\",") and the reader about sixty
// (its node, and a text's or container's own allocation), so the 32 MiB a
// text may have could otherwise stand for some 700 MB once read, and as much
// again for each copy made of it on its way. A million is far beyond any layout
// (a few hundred values each) or default-layouts answer (tens of thousands),
// and about what a user-layout file of the largest size holds in long
// gesture recordings.
inline constexpr std::size_t kMaxJsonValues = 1'000'000;

// Largest property-list file read (caches, user defaults, bundle lists).
inline constexpr std::size_t kMaxPropertyListBytes = std::size_t{32} << 20;

// Most values a property list may hold once read. Binary property lists may
// refer to one object from many places, and the reader copies it into each:
// a few hundred bytes could otherwise expand to billions of values. A million
// is far beyond any file the library keeps.
inline constexpr std::size_t kMaxPropertyListValues = 1'000'000;

// Largest picture file read, and most pixels it may decode to. Pictures come
// from the resource bundle (which players and patches can replace) and from
// caches of downloads; the bundle's are a few KiB and at most 180 x 180. A
// PNG a megabyte long can declare 20000 x 20000 pixels, 1.6 GB once decoded:
// its size is read from its header and refused before anything is inflated.
// 4096 x 4096 (64 MiB decoded) is far beyond any screen's picture.
inline constexpr std::size_t kMaxImageBytes = std::size_t{8} << 20;
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{4096} * 4096;

// Largest strings table read ("VMLocalizable.strings" and its kin in the
// resource bundle, which players and patches can replace). The bundle's own
// is 10 KiB (142 texts); a table is kept for the life of the process, and an
// entry of a few bytes ("k1;") takes about a hundred once read, so 1 MiB, a
// hundred times the bundle's, stays within some tens of MB.
inline constexpr std::size_t kMaxStringsTableBytes = std::size_t{1} << 20;

}  // namespace plat::limits
