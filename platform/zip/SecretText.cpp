/*
 * Keeps a password's UTF-8 bytes, plus a closing zero, in a vector and zeroes them before they are
 * released: on clear, on destruction, and on the target of a move assignment.
 */
#include "platform/zip/SecretText.h"

#include <QByteArray>
#include <QString>

namespace orv::zip {

SecretText::SecretText(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    m_bytes.reserve(static_cast<std::size_t>(utf8.size()) + 1);
    m_bytes.assign(utf8.constBegin(), utf8.constEnd());
    m_bytes.push_back('\0');
    // The temporary QByteArray is zeroed here because its buffer is freed when the constructor
    // ends.
    wipe(utf8.data(), static_cast<std::size_t>(utf8.size()));
}

SecretText::~SecretText()
{
    clear();
}

SecretText::SecretText(SecretText &&other) noexcept
    : m_bytes(std::move(other.m_bytes))
{
    // Leaves the source empty, so its destructor wipes nothing and its data() returns nullptr.
    other.m_bytes.clear();
}

SecretText &SecretText::operator=(SecretText &&other) noexcept
{
    if (this != &other) {
        clear();
        m_bytes = std::move(other.m_bytes);
        other.m_bytes.clear();
    }
    return *this;
}

void SecretText::clear() noexcept
{
    wipe(m_bytes.data(), m_bytes.size());
    m_bytes.clear();
}

void SecretText::wipe(void *data, std::size_t size) noexcept
{
    // Writes through a volatile pointer are never left out as dead stores.
    auto *p = static_cast<volatile unsigned char *>(data);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
}

} // namespace orv::zip
