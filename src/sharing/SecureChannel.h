#pragma once

#include "sharing/SharingKey.h"

#include <sodium.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// The protected form of a sharing connection (see docs/sharing.md): both ends prove they hold the key
// derived from the passphrase before anything else is sent, then every message travels sealed in a
// libsodium secret stream, one per direction, under keys fresh for the connection.
namespace SecureChannel {

inline constexpr std::string_view Magic = "MWS1";
inline constexpr size_t NonceSize = 32;
inline constexpr size_t MacSize = 32;
inline constexpr size_t StreamHeaderSize = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
// Magic, salt, the server's nonce.
inline constexpr size_t HelloSize = 4 + SharingKey::SaltSize + NonceSize;
// The client's nonce, its proof, the header of its sending stream.
inline constexpr size_t ClientProofSize = NonceSize + MacSize + StreamHeaderSize;
// The server's proof, the header of its sending stream.
inline constexpr size_t ServerProofSize = MacSize + StreamHeaderSize;
inline constexpr size_t SealOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;

using Nonce = std::array<unsigned char, NonceSize>;

// One direction of a connection once both ends have proved the key.
class Sealer {
public:
    // Starts the stream under the key; Header() is what the other end needs to open it.
    explicit Sealer(const std::array<unsigned char, 32>& key);
    const std::array<unsigned char, StreamHeaderSize>& Header() const { return header_; }
    std::string Seal(std::string_view plain);

private:
    crypto_secretstream_xchacha20poly1305_state state_{};
    std::array<unsigned char, StreamHeaderSize> header_{};
};

class Opener {
public:
    // Nothing when the header is not one.
    static std::optional<Opener> Start(const std::array<unsigned char, 32>& key, std::string_view header);
    // Nothing when the message was not sealed under this stream, was changed, replayed or reordered.
    std::optional<std::string> Open(std::string_view sealed);

private:
    crypto_secretstream_xchacha20poly1305_state state_{};
};

// The two ends' view of the handshake.
struct DirectionKeys {
    std::array<unsigned char, 32> Send{};
    std::array<unsigned char, 32> Receive{};
};

class Server {
public:
    explicit Server(const SharingKey& key);
    std::string Hello() const;
    // Checks the client's proof; nothing when it fails (the client does not hold the key). Otherwise
    // the server's proof and the keys of both directions, with the client's stream header.
    struct Accepted {
        std::string Proof;
        DirectionKeys Keys;
        std::string ClientStreamHeader;
    };
    // The server's sealer is made by the caller from Keys.Send; its header goes after Proof.
    std::optional<Accepted> Accept(std::string_view clientProof) const;

private:
    SharingKey key_;
    Nonce nonce_{};
};

class Client {
public:
    explicit Client(std::string passphrase) : passphrase_(std::move(passphrase)) {}
    // Reads the server's hello and derives the key; nothing when it is no hello. Returns the proof to
    // send, without the stream header, which the caller appends from its sealer over Keys().Send.
    std::optional<std::string> Answer(std::string_view hello);
    const DirectionKeys& SessionKeys() const { return keys_; }
    // Checks the server's proof: only a server that holds the key can make it.
    bool Verify(std::string_view serverProof) const;

private:
    std::string passphrase_;
    std::optional<SharingKey> key_;
    Nonce serverNonce_{};
    Nonce clientNonce_{};
    DirectionKeys keys_;
};

} // namespace SecureChannel
} // namespace mw
