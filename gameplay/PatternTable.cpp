/*
 * Holds the patterns as text drawings and decodes them on request. layout looks an entry up
 * through definition, walks its rows from the bottom one upwards and sorts the characters: an o
 * becomes a pickup cell, a letter known to tileOfCode becomes a tile, and anything else leaves the
 * cell empty. The powerup set is a separate list of pattern numbers, so moving or adding a pattern
 * means checking that list and the numbers in PatternSequence as well. The tables are constants,
 * so nothing here changes at run time.
 */
#include "gameplay/PatternTable.h"

#include <algorithm>

namespace plinkzar {

namespace {

// clang-format off
constexpr std::array<PatternDefinition, PatternTable::kCount> kPatterns = {{
    //          row 5 (top)  row 4      row 3      row 2      row 1        tiles cells
    /*  0 */ {{".......", ".......", "osaocso", ".ossso.", ".sb.ds."}, 11, 5},
    /*  1 */ {{".......", ".......", "ooSSSoo", "oss.sso", ".ss.ss."}, 11, 6},
    /*  2 */ {{".......", ".......", "SsS.SsS", ".oo.oo.", "SsS.SsS"}, 12, 4},
    /*  3 */ {{".......", ".......", "SSBoDSS", "o..oo.o", "ssaocss"}, 12, 6},
    /*  4 */ {{".......", ".......", "oS.o.So", "oSaocSo", ".SsssS."}, 11, 6},
    /*  5 */ {{".......", ".......", ".S.S.S.", ".ooooo.", ".S.S.S."},  6, 5},
    /*  6 */ {{".......", ".......", ".csssa.", "osoooso", ".dsssb."}, 12, 5},
    /*  7 */ {{".......", ".......", ".CSSSA.", "sooooos", ".dsssb."}, 12, 5},
    /*  8 */ {{".......", "ossssso", "...s...", "...s...", "..oso.."},  8, 4},
    /*  9 */ {{".......", "s.....s", ".s.o.s.", "..sos..", "..oso.."},  7, 4},
    /* 10 */ {{".......", "...s...", "..sos..", ".sooos.", "s.....s"},  7, 4},
    /* 11 */ {{".......", ".......", ".sssos.", ".sosos.", ".sosss."}, 11, 4},
    /* 12 */ {{".......", ".......", ".SSoSS.", "ssoooss", "s.csa.s"}, 13, 4},
    /* 13 */ {{".......", "osS.Sso", "ossSsso", "..s.s..", "...s..."}, 12, 4},
    /* 14 */ {{".......", ".......", ".ssssa.", ".oooos.", ".ssssb."}, 11, 4},
    /* 15 */ {{".......", ".......", ".cao.o.", ".dboca.", ".o..db."},  8, 4},
    /* 16 */ {{".......", ".......", "sooooos", "Ss...sS", ".Ss.sS."}, 10, 5},
    /* 17 */ {{".......", ".......", "oSSSSSo", ".o.s.o.", ".sssss."}, 11, 4},
    /* 18 */ {{".......", ".......", "oSS.SSo", "ossssso", "..sss.."}, 12, 4},
    /* 19 */ {{".......", ".......", "oaoooco", ".SS.SS.", "..sss.."},  9, 5},
    /* 20 */ {{".......", ".aoooc.", "osSSSso", ".sssss.", ".b...d."}, 14, 5},
    /* 21 */ {{".......", ".......", "boSSSod", "ocsssao", ".b...d."}, 12, 4},
    /* 22 */ {{".......", "oSSSSSo", "..oso..", "..oso..", "..sss.."}, 10, 6},
    /* 23 */ {{".......", "a.....c", "soo.oos", "sSS.SSs", ".ss.ss."}, 14, 4},
    /* 24 */ {{".......", ".......", ".DSSSSS", ".oooo..", "SSSSSB."}, 12, 4},
    /* 25 */ {{".......", ".......", "oSsosSo", ".SsosS.", ".SsosS."}, 12, 5},
    /* 26 */ {{".......", "os...so", "osSSSso", ".sssss.", ".s...s."}, 14, 4},
    /* 27 */ {{".......", ".......", "s.ooo.s", "sosssos", "s.....s"},  9, 5},
    /* 28 */ {{".......", ".......", "ss...ss", "sooooos", "s.csa.s"}, 11, 5},
    /* 29 */ {{".......", ".......", "aos.soc", "sos.sos", "b.s.s.d"}, 12, 4},
    /* 30 */ {{".oSSo..", "oS..So.", "S.oo.S.", "SSssSS.", "..ss..."}, 14, 6},
    /* 31 */ {{".o.SS.o", ".oS..So", ".S.oo.S", "sssssss", "..s..s."}, 15, 6},
    /* 32 */ {{".......", "..CS...", "ocssacb", "osoo.s.", "odssbda"}, 16, 5},
    /* 33 */ {{".so.os.", "sSs.sSs", ".......", ".SoooS.", "..SSS.."}, 13, 5},
    /* 34 */ {{".cssssa", ".soos.s", ".sssa.s", ".ooos.s", "..dssss"}, 21, 5},
    /* 35 */ {{"..s.s..", "..s.s..", "s.s.s.s", "oaoooco", "..sss.."}, 13, 5},
    /* 36 */ {{"SocsaoS", "DSs.sSB", "..s.s..", "oos.soo", "..dsb.."}, 18, 6},
    /* 37 */ {{".ososo.", ".s.s.s.", "oS...So", "..S.S..", "...S..."}, 10, 5},
    /* 38 */ {{".......", ".......", "CA.CSAo", "osoS.So", "osssss."}, 13, 5},
    /* 39 */ {{"..CSA..", "oC...Ao", "oS...So", ".s...s.", "ossssso"}, 14, 6},
    /* 40 */ {{".ocsao.", ".csssa.", ".ssooo.", ".dsssb.", "..dsb.."}, 18, 5},
    /* 41 */ {{".o.s.o.", "aos.soc", "ss.o.ss", "b.s.s.d", "...s..."}, 14, 5},
    /* 42 */ {{"o.sssso", "o.s..so", "o.s..so", ".SS.SS.", ".DS.DS."}, 16, 6},
    /* 43 */ {{".ossso.", "os.s.so", ".s.s.s.", "ossssso", ".s.s.s."}, 17, 6},
    /* 44 */ {{"oSSSSSo", "oS.o.So", ".SSSSS.", ".o.s.o.", "..sss.."}, 16, 7},
    /* 45 */ {{".sssss.", "so.s.os", "s.oso.s", "ossssso", ".s.s.s."}, 19, 6},
}};
// clang-format on

constexpr std::array<int, 23> kPowerupPatterns = {1,  2,  3,  4,  12, 13, 16, 17, 18, 20, 21, 23,
                                                  24, 25, 26, 30, 31, 34, 36, 39, 40, 43, 44};

} // namespace

// Numbers outside the table fall back to entry 0, so -1 and 46 both give the first pattern. The
// reference points into the constant table and stays valid.
const PatternDefinition& PatternTable::definition(int number) {
    if (number < 0 || number >= kCount) {
        number = 0;
    }
    return kPatterns[static_cast<size_t>(number)];
}

// type and multiplier are written when the code is found and left untouched otherwise, so a caller
// must not read them after false. 'S' gives a square with 3, 'b' a triangle turned 90 degrees with
// 2, and '.' or 'o' gives false.
bool PatternTable::tileOfCode(char code, BLOCK_TYPE& type, int& multiplier) {
    struct Code {
        char code;
        BLOCK_TYPE type;
        int multiplier;
    };
    // Keep the size in step with the entries: one entry too many fails to compile, one too few
    // leaves a zeroed entry that would match the code '\0'.
    static constexpr std::array<Code, 10> kCodes = {{
        {'s', BLOCK_TYPE_SQUARE, 2},
        {'S', BLOCK_TYPE_SQUARE, 3},
        {'a', BLOCK_TYPE_TRIANGLE, 2},
        {'A', BLOCK_TYPE_TRIANGLE, 3},
        {'b', BLOCK_TYPE_TRIANGLE_R90, 2},
        {'B', BLOCK_TYPE_TRIANGLE_R90, 3},
        {'c', BLOCK_TYPE_TRIANGLE_L90, 2},
        {'C', BLOCK_TYPE_TRIANGLE_L90, 3},
        {'d', BLOCK_TYPE_TRIANGLE_180, 2},
        {'D', BLOCK_TYPE_TRIANGLE_180, 3},
    }};
    for (const Code& c : kCodes) {
        if (c.code == code) {
            type = c.type;
            multiplier = c.multiplier;
            return true;
        }
    }
    return false;
}

// Pattern 9 shows the order: its bottom row ..oso.. is read first and gives pickup cell (3, 1),
// tile (4, 1) and pickup cell (5, 1); row 4, s.....s, gives the last two tiles, (1, 4) and (7, 4).
// Together that makes 7 tiles and 4 pickup cells.
PatternTable::Layout PatternTable::layout(int number) {
    const PatternDefinition& def = definition(number);
    Layout out;
    // The entry's counts serve here for reserving alone; what gets placed comes from the drawing,
    // so a wrong count would not change the layout.
    out.tiles.reserve(static_cast<size_t>(def.tiles));
    out.pickupCells.reserve(static_cast<size_t>(def.cells));
    for (int row = 1; row <= kRows; ++row) {
        // Drawings list the top row first, so row 1 is rows[4] and row 5 is rows[0].
        const char* text = def.rows[static_cast<size_t>(kRows - row)];
        // A row shorter than 7 characters ends at its terminator, and its remaining columns stay
        // empty.
        for (int column = 1; column <= kColumns && text[column - 1] != '\0'; ++column) {
            char code = text[column - 1];
            BLOCK_TYPE type;
            int multiplier;
            if (code == 'o') {
                out.pickupCells.push_back({column, row});
            } else if (tileOfCode(code, type, multiplier)) {
                out.tiles.push_back({type, multiplier, column, row});
            }
        }
    }
    return out;
}

// The number is not clamped as in definition, yet the two agree: a number outside the table gives
// false here, and entry 0, which layout uses for it, is not in the list either.
bool PatternTable::bringsPowerup(int number) {
    return std::find(kPowerupPatterns.begin(), kPowerupPatterns.end(), number) !=
           kPowerupPatterns.end();
}

} // namespace plinkzar
