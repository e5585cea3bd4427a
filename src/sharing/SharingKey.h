#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// The key both ends of a protected sharing connection derive from the sharing passphrase (Argon2id
// with the server's salt). The tournament keeps it as a verifier text, never the passphrase itself.
struct SharingKey {
    static constexpr size_t SaltSize = 16;
    static constexpr size_t KeySize = 32;

    std::array<unsigned char, SaltSize> Salt{};
    std::array<unsigned char, KeySize> Key{};

    // A new random salt.
    static SharingKey FromPassphrase(const std::string& passphrase);
    static SharingKey Derive(const std::string& passphrase, const std::array<unsigned char, SaltSize>& salt);
    // "mws1:" + the salt and the key in hexadecimal; nothing for any other text.
    std::string Verifier() const;
    static std::optional<SharingKey> FromVerifier(std::string_view text);
};

} // namespace mw
