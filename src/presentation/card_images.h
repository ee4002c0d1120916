#pragma once
// Card sizes and card sets, and the card pictures: faces, the back, the pile markers and the
// shadow and border strips, from the resource library or from the user's custom card set
// ("data\custom card sets\<name>.crs") and custom back ("data\custom decks\<name>.bmp").
//
// Size letters: S 85 x 115, B 71 x 96, M 59 x 80, L 25 x 32. A suit sheet "C" + letter + set +
// suit letter holds 13 faces in rows of 5 (Ace-5, 6-10, Jack-King) in cells of the letter's
// cell size (L uses B's 71 x 96 cells).
#include <array>
#include <string>

#include <QImage>

#include "core/run_state.h"

// Marker codes of the pile markers "W" + letter + code, in the order of TablePictures::PileMarkers.
extern const std::array<const char*, kPileMarkerCount> kPileMarkerCodes;

// The pixel size of a letter's suit-sheet cells; any letter but S and M has B's cells.
void CardSizeOfLetter(char letter, int& width, int& height);

// The custom pictures' files from the keys Customized_Cards_Set and Customized_Deck; empty when
// the key is empty or is not a plain file name.
std::string CustomCardSetFile(const RunState& run);
std::string CustomDeckFile(const RunState& run);

// Chooses size and set (a custom card set decides the size), sets the pixel size and loads all
// card pictures.
void SetupCardSize(RunState& run);
// Stores the letter; the card set becomes "003" for M, else "001" on screens of more than 256
// colours and "003" on others.
void SetCardSizeLetter(RunState& run, char letter);
// At start-up: set "004" without the probe "CB004H" in the library becomes "001".
void CheckCardSet004(RunState& run);
// An empty path means the key's file. Valid for a bitmap of 425 x 1380 (letter 'S'),
// 355 x 1152 ('B') or 295 x 960 ('M'), read from its header; another size gives ' ' and
// invalid; a missing file is invalid and leaves the letter as it was.
bool CheckCustomCardSet(const RunState& run, const std::string& path, char& letter);
// Faces, markers, back, strips and joker; nothing before the card table exists.
void LoadCardImages(RunState& run);
// The 13 faces of one suit ('H', 'D', 'C', 'S') from its suit sheet, as SuitDisplay maps it.
void LoadSuitFaces(RunState& run, char suit);
// The 52 faces from a custom card set file (empty path: the key's file), with the messages for
// a missing or invalid file; with resetOnFailure the built-in set is taken back.
void LoadCustomCardSet(RunState& run, const std::string& path, bool resetOnFailure);
// Gives the custom card set up for good: its key is cleared and the built-in set loaded.
void ResetCustomCardSet(RunState& run);
void LoadDeckBack(RunState& run);
// The custom back stretched into the target at the card size; a missing or unreadable file
// gives its message, clears the key and loads back "011".
void LoadCustomDeckBack(RunState& run, QImage& target);
