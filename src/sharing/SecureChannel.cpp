/*
 * Runs a passphrase handshake and then seals messages in both directions. The server's hello
 * carries the magic, salt and a random nonce. The client derives the key from its passphrase and
 * that salt, then answers with its own nonce and a keyed proof. The server checks that proof and
 * returns its own proof under a different label, and the client checks that with Verify. Both ends
 * derive the same two direction keys from the key and both nonces. Each key feeds a Sealer on the
 * sending end and an Opener, started from the sent header, on the receiving end.
 */
#include "sharing/SecureChannel.h"

#include "model/Error.h"

#include <cstring>

namespace mw::SecureChannel {

namespace {

using Key = std::array<unsigned char, 32>;

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A keyed BLAKE2b over a label and the connection's public values: proofs and direction keys alike, each
// with its own label so that none can stand for another.
Key keyed(const SharingKey& key, std::string_view label, const Nonce& server, const Nonce& client) {
    crypto_generichash_state state;
    // The output length of 32 matches Key, so the final call fills the whole array.
    crypto_generichash_init(&state, key.Key.data(), key.Key.size(), 32);
    crypto_generichash_update(&state, bytes(label), label.size());
    crypto_generichash_update(&state, key.Salt.data(), key.Salt.size());
    crypto_generichash_update(&state, server.data(), server.size());
    crypto_generichash_update(&state, client.data(), client.size());
    Key out{};
    crypto_generichash_final(&state, out.data(), out.size());
    return out;
}

DirectionKeys directionKeys(const SharingKey& key, const Nonce& server, const Nonce& client, bool isServer) {
    const Key toServer = keyed(key, "matchwright client to server", server, client);
    const Key toClient = keyed(key, "matchwright server to client", server, client);
    // Swapping the pair makes each end's Send equal the other end's Receive, so the server's Send
    // is the client-bound key.
    return isServer ? DirectionKeys{toClient, toServer} : DirectionKeys{toServer, toClient};
}

std::string text(const unsigned char* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace

Sealer::Sealer(const Key& key) {
    // This fills header_, which the other end must get before any sealed message can be opened.
    crypto_secretstream_xchacha20poly1305_init_push(&state_, header_.data(), key.data());
}

std::string Sealer::Seal(std::string_view plain) {
    // The buffer has room for the plain text plus the tag and MAC; length then reports the bytes
    // actually written.
    std::string sealed(plain.size() + SealOverhead, '\0');
    unsigned long long length = 0;
    crypto_secretstream_xchacha20poly1305_push(&state_, reinterpret_cast<unsigned char*>(sealed.data()),
                                               &length, bytes(plain), plain.size(), nullptr, 0, 0);
    sealed.resize(static_cast<size_t>(length));
    return sealed;
}

std::optional<Opener> Opener::Start(const Key& key, std::string_view header) {
    Opener opener;
    // A header of the wrong size is refused before init_pull reads a fixed number of bytes from
    // it.
    if (header.size() != StreamHeaderSize ||
        crypto_secretstream_xchacha20poly1305_init_pull(&opener.state_, bytes(header), key.data()) != 0)
        return std::nullopt;
    return opener;
}

std::optional<std::string> Opener::Open(std::string_view sealed) {
    // This also keeps the size - SealOverhead below from wrapping around to a huge unsigned size.
    if (sealed.size() < SealOverhead)
        return std::nullopt;
    std::string plain(sealed.size() - SealOverhead, '\0');
    unsigned long long length = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&state_, reinterpret_cast<unsigned char*>(plain.data()),
                                                   &length, &tag, bytes(sealed), sealed.size(), nullptr,
                                                   0) != 0)
        return std::nullopt;
    plain.resize(static_cast<size_t>(length));
    return plain;
}

Server::Server(const SharingKey& key) : key_(key) {
    // libsodium must be initialised before randombytes_buf draws this connection's nonce.
    if (sodium_init() < 0)
        throw Error("The cryptography library could not start.");
    randombytes_buf(nonce_.data(), nonce_.size());
}

std::string Server::Hello() const {
    return std::string(Magic) + text(key_.Salt.data(), key_.Salt.size()) + text(nonce_.data(), nonce_.size());
}

std::optional<Server::Accepted> Server::Accept(std::string_view clientProof) const {
    // The layout is the client's nonce (32 bytes), its proof (32 bytes), then its stream header,
    // and it must be exactly that long.
    if (clientProof.size() != ClientProofSize)
        return std::nullopt;
    Nonce client{};
    std::memcpy(client.data(), clientProof.data(), NonceSize);
    const Key expected = keyed(key_, "matchwright client proof", nonce_, client);
    // Only a client that derived the same key from the same passphrase and salt produces a
    // matching proof.
    if (sodium_memcmp(expected.data(), clientProof.data() + NonceSize, MacSize) != 0)
        return std::nullopt;
    const Key proof = keyed(key_, "matchwright server proof", nonce_, client);
    return Accepted{text(proof.data(), proof.size()), directionKeys(key_, nonce_, client, true),
                    std::string(clientProof.substr(NonceSize + MacSize))};
}

std::optional<std::string> Client::Answer(std::string_view hello) {
    if (hello.size() != HelloSize || hello.substr(0, Magic.size()) != Magic)
        return std::nullopt;
    std::array<unsigned char, SharingKey::SaltSize> salt{};
    std::memcpy(salt.data(), hello.data() + Magic.size(), salt.size());
    std::memcpy(serverNonce_.data(), hello.data() + Magic.size() + salt.size(), NonceSize);
    // The key depends on the server's salt, so a client with the right passphrase still gets a
    // wrong key if the salt differs.
    key_ = SharingKey::Derive(passphrase_, salt);
    randombytes_buf(clientNonce_.data(), clientNonce_.size());
    keys_ = directionKeys(*key_, serverNonce_, clientNonce_, false);
    const Key proof = keyed(*key_, "matchwright client proof", serverNonce_, clientNonce_);
    return text(clientNonce_.data(), clientNonce_.size()) + text(proof.data(), proof.size());
}

bool Client::Verify(std::string_view serverProof) const {
    // key_ is empty until Answer has read a valid hello; bytes after the first MacSize, such as
    // the stream header, are not checked here.
    if (!key_ || serverProof.size() < MacSize)
        return false;
    const Key expected = keyed(*key_, "matchwright server proof", serverNonce_, clientNonce_);
    return sodium_memcmp(expected.data(), serverProof.data(), MacSize) == 0;
}

} // namespace mw::SecureChannel
