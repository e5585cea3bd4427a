/*
 * Derives a sharing key from a passphrase with libsodium's Argon2id at its interactive limits and
 * a 16-byte salt, and turns the salt and key into a verifier text and back. FromPassphrase draws a
 * fresh random salt and hands it to Derive, which both ends can call with the same salt to reach
 * the same key. Verifier writes the prefix, the salt in hexadecimal, a colon and the key in
 * hexadecimal. FromVerifier accepts only that exact shape.
 */
#include "sharing/SharingKey.h"

#include "model/Error.h"

#include <sodium.h>

namespace mw {

namespace {

// Every verifier starts with this tag, and FromVerifier refuses any text that lacks it.
constexpr std::string_view Prefix = "mws1:";

void initialise() {
    // A negative result is a failure; 0, or 1 when the library was already started, both let the
    // call go on, so each entry point may call this again.
    if (sodium_init() < 0)
        throw Error("The cryptography library could not start.");
}

template <size_t N> std::string hex(const std::array<unsigned char, N>& bytes) {
    // sodium_bin2hex also writes a terminating NUL, so the buffer is one longer and pop_back
    // removes it: a 16-byte salt takes 33 chars and leaves 32.
    std::string text(2 * N + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), N);
    text.pop_back();
    return text;
}

template <size_t N> bool fromHex(std::string_view text, std::array<unsigned char, N>& bytes) {
    size_t length = 0;
    // The size checks require exactly 2N hex digits to give exactly N bytes, so any other length,
    // or a character the conversion rejects, refuses the whole text.
    return text.size() == 2 * N &&
           sodium_hex2bin(bytes.data(), N, text.data(), text.size(), nullptr, &length, nullptr) == 0 &&
           length == N;
}

} // namespace

SharingKey SharingKey::FromPassphrase(const std::string& passphrase) {
    initialise();
    std::array<unsigned char, SaltSize> salt{};
    // A new salt each time gives two keys made from the same passphrase different salts and keys.
    randombytes_buf(salt.data(), salt.size());
    return Derive(passphrase, salt);
}

SharingKey SharingKey::Derive(const std::string& passphrase,
                              const std::array<unsigned char, SaltSize>& salt) {
    initialise();
    static_assert(SaltSize == crypto_pwhash_SALTBYTES);
    SharingKey key;
    key.Salt = salt;
    // Uses Argon2id at the interactive limits; a nonzero result is treated as not enough memory.
    if (crypto_pwhash(key.Key.data(), key.Key.size(), passphrase.data(), passphrase.size(), salt.data(),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("There is not enough memory to derive the sharing key.");
    return key;
}

std::string SharingKey::Verifier() const {
    return std::string(Prefix) + hex(Salt) + ":" + hex(Key);
}

std::optional<SharingKey> SharingKey::FromVerifier(std::string_view text) {
    // A text shorter than the prefix yields a shorter view, which simply compares unequal.
    if (text.substr(0, Prefix.size()) != Prefix)
        return std::nullopt;
    text.remove_prefix(Prefix.size());
    // Hexadecimal never contains a colon, so the first colon ends the salt; any further colon
    // falls into the key part and fails its hex check.
    const size_t colon = text.find(':');
    SharingKey key;
    if (colon == std::string_view::npos || !fromHex(text.substr(0, colon), key.Salt) ||
        !fromHex(text.substr(colon + 1), key.Key))
        return std::nullopt;
    return key;
}

} // namespace mw
