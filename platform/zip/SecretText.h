#pragma once
// A password held in memory for as long as it is needed, and no longer: its
// bytes (UTF-8, with a closing zero for C interfaces) are overwritten when it
// is cleared, replaced or destroyed. It cannot be copied, so no stray copy
// outlives it, and it has no way to be printed or logged.

#include <cstddef>
#include <vector>

class QString;

namespace orv::zip {

class SecretText {
public:
    SecretText() = default;
    // Copies the text; the temporary UTF-8 form is wiped before it is freed.
    explicit SecretText(const QString &text);
    ~SecretText();

    SecretText(const SecretText &) = delete;
    SecretText &operator=(const SecretText &) = delete;
    SecretText(SecretText &&other) noexcept;
    SecretText &operator=(SecretText &&other) noexcept;

    bool isEmpty() const { return m_bytes.size() <= 1; }
    // The zero-terminated bytes, or nullptr when empty.
    const char *data() const { return isEmpty() ? nullptr : m_bytes.data(); }
    void clear() noexcept;

    // Overwrites size bytes at data with zeros in a way the compiler keeps.
    static void wipe(void *data, std::size_t size) noexcept;

private:
    std::vector<char> m_bytes;
};

} // namespace orv::zip
