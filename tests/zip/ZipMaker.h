#pragma once
// Archives as other programs may write them, made with libzip directly, and
// archives spoilt afterwards: a byte changed in an entry's data, or a size
// in the directory that is not the entry's real size.

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTest>

namespace ziptest {

struct MadeEntry {
    QByteArray name;
    QByteArray data;
    zip_uint32_t unixMode = 0100644;
    zip_uint16_t encryption = ZIP_EM_NONE;
    zip_int32_t compression = ZIP_CM_DEFAULT;
};

inline void makeZip(const QString &path, const QList<MadeEntry> &entries, const char *password = nullptr)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    QVERIFY(archive);
    for (const MadeEntry &entry : entries) {
        zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), entry.data.size(), 0);
        QVERIFY(source);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_RAW);
        QVERIFY(index >= 0);
        const auto i = static_cast<zip_uint64_t>(index);
        QCOMPARE(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, entry.unixMode << 16), 0);
        QCOMPARE(zip_set_file_compression(archive, i, entry.compression, 0), 0);
        if (entry.encryption != ZIP_EM_NONE)
            QCOMPARE(zip_file_set_encryption(archive, i, entry.encryption, password), 0);
    }
    QCOMPARE(zip_close(archive), 0);
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void replaceBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Changes one byte in the middle of data, which must be stored as it is
// (ZIP_CM_STORE) in the archive, so that only its CRC shows the damage.
inline void damageStoredData(const QString &archive, const QByteArray &data)
{
    QByteArray bytes = bytesOf(archive);
    const qsizetype middle = bytes.indexOf(data.mid(data.size() / 2, 64)) + 32;
    QVERIFY(middle > 32);
    bytes[middle] = static_cast<char>(bytes[middle] ^ 0x5a);
    replaceBytes(archive, bytes);
}

// Writes size as the uncompressed size of the entry named entry, in its
// local header and in the central directory (an archive without zip64
// fields).
inline void declareSize(const QString &archive, const QByteArray &entry, quint32 size)
{
    QByteArray bytes = bytesOf(archive);
    const auto put = [&bytes](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const auto get = [&bytes](qsizetype at) {
        quint32 value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<quint8>(bytes[at + i]);
        return value;
    };
    int patched = 0;
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
        if (bytes.mid(at + 46, get(at + 28) & 0xffff) != entry)
            continue;
        put(at + 24, size);
        put(get(at + 42) + 22, size);
        ++patched;
    }
    QCOMPARE(patched, 1);
    replaceBytes(archive, bytes);
}

} // namespace ziptest
