// The game's classes register themselves; this file anchors the library.
