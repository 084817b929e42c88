/*
 * Packs one byte stream into a complete compound file image in memory. It first fixes the sector
 * layout and table sizes, then fills the tables, header, data and directory at offsets taken from
 * that layout. A stream under 4096 bytes goes into a mini stream, a chain of ordinary sectors cut
 * into 64-byte pieces with its own table. The start indices build on one another, so a change in
 * sector order has to change them and the chains together.
 */
#include "CompoundFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velkari {
namespace {
constexpr int SectorSize = 512;
constexpr int MiniSectorSize = 64;
constexpr int MiniCutoff = 4096;
constexpr int FatEntriesPerSector = SectorSize / 4;
constexpr int HeaderDifatEntries = 109;
constexpr uint32_t FreeSect = 0xFFFFFFFF;
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FatSect = 0xFFFFFFFD;
constexpr uint32_t DifSect = 0xFFFFFFFC;
constexpr uint32_t NoStream = 0xFFFFFFFF;

int sectorsFor(qsizetype bytes, int size)
{
    // Rounds up: 513 bytes need 2 sectors of 512, and 0 bytes need none.
    return static_cast<int>((bytes + size - 1) / size);
}

void putU16(QByteArray& b, int at, uint16_t v) { qToLittleEndian(v, b.data() + at); }
void putU32(QByteArray& b, int at, uint32_t v) { qToLittleEndian(v, b.data() + at); }

QByteArray directoryEntry(const QString& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size)
{
    QByteArray e(128, '\0');
    // The name field is 64 bytes, which is 31 UTF-16 units and a terminator, so a longer name is
    // cut.
    const QString n = name.left(31);
    for (int i = 0; i < n.size(); ++i)
        putU16(e, i * 2, n.at(i).unicode());
    // The length counts bytes with the terminator: 8 characters give 18. An unused entry has no
    // name and gets 0.
    putU16(e, 64, static_cast<uint16_t>(name.isEmpty() ? 0 : (n.size() + 1) * 2));
    e[66] = static_cast<char>(type);
    e[67] = 1; // black node: a tree of one
    putU32(e, 68, NoStream);
    putU32(e, 72, NoStream);
    putU32(e, 76, child);
    putU32(e, 116, start);
    putU32(e, 120, size);
    return e;
}

// Marks a chain of consecutive sectors in an allocation table.
void chain(std::vector<uint32_t>& table, int first, int count)
{
    // With first 3 and count 2, entry 3 points to 4 and entry 4 ends the chain.
    for (int i = 0; i < count; ++i)
        table[static_cast<size_t>(first + i)] = (i + 1 < count) ? static_cast<uint32_t>(first + i + 1) : EndOfChain;
}
} // namespace

QByteArray CompoundFile::build(const QString& streamName, const QByteArray& stream)
{
    const bool mini = stream.size() < MiniCutoff;
    // Sector order: stream data (or the mini-stream container), mini table, directory, FAT, DIFAT.
    const int dataSectors = mini ? sectorsFor(sectorsFor(stream.size(), MiniSectorSize) * MiniSectorSize, SectorSize)
                                 : sectorsFor(stream.size(), SectorSize);
    // Below the cutoff there are at most 64 mini sectors, and one table sector has 128 entries, so
    // one is enough.
    const int miniFatSectors = mini ? 1 : 0;
    const int dirSectors = 1;
    const int fixed = dataSectors + miniFatSectors + dirSectors;
    // The FAT must also cover its own sectors and the DIFAT's, so the counts are recomputed until
    // they settle. A 70000-byte stream takes 137 sectors; the directory and one FAT sector make
    // 139 entries, more than 128, so the FAT grows to 2 and the next pass, at 140, confirms it.
    int fatSectors = 1, difatSectors = 0;
    for (;;) {
        const int needFat = sectorsFor(fixed + fatSectors + difatSectors, FatEntriesPerSector);
        const int needDifat = needFat > HeaderDifatEntries ? sectorsFor(needFat - HeaderDifatEntries, FatEntriesPerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const int miniFatStart = dataSectors;
    const int dirStart = miniFatStart + miniFatSectors;
    const int fatStart = dirStart + dirSectors;
    const int difatStart = fatStart + fatSectors;
    const int totalSectors = difatStart + difatSectors;

    std::vector<uint32_t> fat(static_cast<size_t>(fatSectors) * FatEntriesPerSector, FreeSect);
    if (dataSectors > 0)
        chain(fat, 0, dataSectors);
    if (mini)
        chain(fat, miniFatStart, miniFatSectors);
    chain(fat, dirStart, dirSectors);
    for (int i = 0; i < fatSectors; ++i)
        fat[static_cast<size_t>(fatStart + i)] = FatSect;
    for (int i = 0; i < difatSectors; ++i)
        fat[static_cast<size_t>(difatStart + i)] = DifSect;

    // The header fills the first 512 bytes, so sector 0 begins at offset 512. The zero fill also
    // pads a partly used last data sector.
    QByteArray file(SectorSize * (1 + totalSectors), '\0');
    auto sector = [&](int index) { return SectorSize * (1 + index); };

    // Header.
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(signature, signature + 8, file.data());
    putU16(file, 24, 0x003E);
    putU16(file, 26, 0x0003);
    putU16(file, 28, 0xFFFE);
    putU16(file, 30, 9);
    putU16(file, 32, 6);
    putU32(file, 44, static_cast<uint32_t>(fatSectors));
    putU32(file, 48, static_cast<uint32_t>(dirStart));
    putU32(file, 56, MiniCutoff);
    putU32(file, 60, mini ? static_cast<uint32_t>(miniFatStart) : EndOfChain);
    putU32(file, 64, static_cast<uint32_t>(miniFatSectors));
    putU32(file, 68, difatSectors ? static_cast<uint32_t>(difatStart) : EndOfChain);
    putU32(file, 72, static_cast<uint32_t>(difatSectors));
    for (int i = 0; i < HeaderDifatEntries; ++i)
        putU32(file, 76 + i * 4, i < fatSectors ? static_cast<uint32_t>(fatStart + i) : FreeSect);

    // Stream data, or the mini-stream container that holds it in 64-byte pieces.
    std::copy(stream.begin(), stream.end(), file.begin() + sector(0));
    if (mini) {
        std::vector<uint32_t> miniFat(FatEntriesPerSector, FreeSect);
        const int miniSectors = sectorsFor(stream.size(), MiniSectorSize);
        if (miniSectors > 0)
            chain(miniFat, 0, miniSectors);
        for (int i = 0; i < FatEntriesPerSector; ++i)
            putU32(file, sector(miniFatStart) + i * 4, miniFat[static_cast<size_t>(i)]);
    }

    // Directory: the root and the one stream.
    const uint32_t streamSize = static_cast<uint32_t>(stream.size());
    // The container is counted in whole mini sectors: a 100-byte stream makes a container of 128.
    const uint32_t containerSize = mini ? static_cast<uint32_t>(sectorsFor(stream.size(), MiniSectorSize) * MiniSectorSize) : 0;
    const uint32_t containerStart = (mini && dataSectors > 0) ? 0 : EndOfChain;
    QByteArray dir = directoryEntry(QStringLiteral("Root Entry"), 5, 1, containerStart, containerSize);
    // Start 0 is a mini sector for a small stream and an ordinary sector for a large one; readers
    // tell which by comparing the size with the cutoff in the header.
    dir += directoryEntry(streamName, 2, NoStream,
                          stream.isEmpty() ? EndOfChain : 0, streamSize);
    QByteArray unused = directoryEntry(QString(), 0, NoStream, 0, 0);
    dir += unused;
    dir += unused;
    std::copy(dir.begin(), dir.end(), file.begin() + sector(dirStart));

    for (int i = 0; i < static_cast<int>(fat.size()); ++i)
        putU32(file, sector(fatStart) + i * 4, fat[static_cast<size_t>(i)]);

    // DIFAT sectors list the FAT sectors beyond the header's 109.
    for (int d = 0; d < difatSectors; ++d) {
        for (int i = 0; i < FatEntriesPerSector - 1; ++i) {
            // The header covers FAT sectors 0 to 108, so the first DIFAT sector starts at 109 and
            // the second at 236.
            const int fatIndex = HeaderDifatEntries + d * (FatEntriesPerSector - 1) + i;
            putU32(file, sector(difatStart + d) + i * 4,
                   fatIndex < fatSectors ? static_cast<uint32_t>(fatStart + fatIndex) : FreeSect);
        }
        // The last slot links to the next DIFAT sector, which is why each carries 127 entries and
        // not 128.
        putU32(file, sector(difatStart + d) + (FatEntriesPerSector - 1) * 4,
               d + 1 < difatSectors ? static_cast<uint32_t>(difatStart + d + 1) : EndOfChain);
    }
    return file;
}

} // namespace velkari
