#include <gtest/gtest.h>

#include "SandboxTestClient.h"
#include "tools/sandbox/GameServerApi.h"
#include "tools/sandbox/PayCenterApi.h"
#include "tools/sandbox/SandboxCrypto.h"
#include "tools/sandbox/Signatures.h"

namespace {

using namespace hexpop::sandbox;

TEST(SandboxDigests, MatchPublishedVectors) {
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(SandboxBase64, RoundTripsAndRefusesBrokenText) {
    for (const std::string& text :
         std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(Base64Decode(Base64Encode(text)), text);
    }
    EXPECT_EQ(Base64Encode("a"), "YQ==");
    // In order: a length that is no multiple of four, a lone character with only six bits, padding
    // in the middle, a character outside the alphabet, and padding in front.
    for (const char* bad : {"YQ=", "Y===", "YQ==YQ==", "Y!==", "=QQQ"}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

TEST(SandboxZlib, InflatesWhatItCompressesAndRefusesBrokenStreams) {
    const std::string text(5000, 'x');
    const std::string zipped = ZlibCompress(text);
    EXPECT_EQ(static_cast<unsigned char>(zipped[0]), 0x78);  // RFC 1950 header
    EXPECT_EQ(ZlibInflate(zipped), text);
    // A stream cut in half has to fail as a whole and must not return the part that could be
    // inflated.
    EXPECT_FALSE(ZlibInflate(zipped.substr(0, zipped.size() / 2)).has_value());
    EXPECT_FALSE(ZlibInflate("not zlib at all").has_value());
}

TEST(SandboxAes, DecryptsWithTheRightKeyOnly) {
    const std::string key = "hexpop-sandbox16";
    const std::string iv = "0123456789abcdef";
    const auto cipher = AesCbcEncrypt(key, iv, "hello");
    ASSERT_TRUE(cipher);
    // Five bytes are padded to one full 16-byte block.
    EXPECT_EQ(cipher->size(), 16u);
    EXPECT_EQ(AesCbcDecrypt(key, iv, *cipher), "hello");
    const auto wrong = AesCbcDecrypt("another-key-16by", iv, *cipher);
    // A wrong key usually breaks the padding, but garbage can by chance end in valid padding, so
    // another text is accepted here as well as no value.
    EXPECT_TRUE(!wrong || *wrong != "hello");
    // Five bytes are no AES key length, and the 11 bytes below are no multiple of the block size.
    EXPECT_FALSE(AesCbcEncrypt("short", iv, "x").has_value());
    EXPECT_FALSE(AesCbcDecrypt(key, iv, "not a block").has_value());
}

TEST(SandboxKeyOrder, FollowsTheClientsCultureOrder) {
    // The pay-center query lists app_key, app_user_id, nonce, order_no, timestamp.
    const std::vector<std::string> ordered = {"app_key", "app_user_id", "nonce", "order_no",
                                              "timestamp"};
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(KeyLess(ordered[i], ordered[i + 1])) << ordered[i];
        // Asking the reverse too catches a comparison that returns true both ways, which std::sort
        // can't work with.
        EXPECT_FALSE(KeyLess(ordered[i + 1], ordered[i])) << ordered[i];
    }
    EXPECT_TRUE(KeyLess("a_b", "ab"));  // "_" before letters
    // Plain byte order puts "B" (0x42) before "a" (0x61) and "b" (0x62), so this line and the next
    // fail for a comparison by bytes.
    EXPECT_TRUE(KeyLess("a", "B"));     // letters case-blind
    EXPECT_TRUE(KeyLess("b", "B"));     // lower case first on a tie
    EXPECT_TRUE(KeyLess("1", "a"));     // digits before letters
}

TEST(SandboxGameSignature, SortsSkipsFileAndAppendsTheKey) {
    const ParamList params = {
        {"b", "2"}, {"file", "bytes"}, {"a", "1"}, {"timestamp", "1700000000"}};
    // Dropping "file" must leave no stray "&" behind.
    EXPECT_EQ(GameServerCanonicalText(params, false), "a=1&b=2&timestamp=1700000000");
    EXPECT_EQ(GameServerSignature(params, false, "hexpop-sandbox-sign-key"),
              "f3fcd5fa444c0dda3411f98564451154666b1256");
}

TEST(SandboxGameSignature, KeysMixingCaseDigitsAndSymbolsSortAsTheClientsSignThem) {
    // Byte order would give Zeta, alpha, b1, b_1.
    const ParamList params = {{"Zeta", "1"}, {"b1", "2"}, {"alpha", "3"}, {"b_1", "4"}};
    EXPECT_EQ(GameServerCanonicalText(params, false), "alpha=3&b_1=4&b1=2&Zeta=1");
    EXPECT_EQ(PayCenterCanonicalText(params), "YWxwaGE=Mw==&Yl8xNA==&YjE=Mg==&WmV0YQ==MQ==&");
}

TEST(SandboxGameSignature, GetPictureValuesKeepTheirEscapedAmpersand) {
    const ParamList params = {{"picture_url", "x&y"}, {"name", "p&q"}};
    // With true, only picture_url shows its "&" as "%26"; the one in name stays plain.
    EXPECT_EQ(GameServerCanonicalText(params, true), "name=p&q&picture_url=x%26y");
    EXPECT_EQ(GameServerCanonicalText(params, false), "name=p&q&picture_url=x&y");
}

TEST(SandboxPaySignature, UsesBase64PairsEndingInAmpersand) {
    const ParamList params = {{"b", "2"}, {"a", "1"}};
    // Pair a=1 becomes "YQ==" + "MQ==" + "&", and the last "&" stays in the signed text.
    EXPECT_EQ(PayCenterCanonicalText(params), "YQ==MQ==&Yg==Mg==&");
    EXPECT_EQ(PayCenterSignature(params, "hexpop-sandbox-secret-0123456789"),
              "59563c244b1789174f7c2851970b0d15");
}

TEST(SandboxEnvelope, OpensWhatTheClientSealsAndRefusesTampering) {
    const SandboxConfig config = sbtest::ShippedConfig();
    const std::string body = R"({"order_id":"x","signature":"abc"})";
    const auto doc = nlohmann::json::parse(sbtest::Envelope(body, 1700000000, config));
    const EnvelopeResult opened = OpenEnvelope(doc, config.authKey, config.messageEncryptKey);
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.body, body);

    auto tampered = doc;
    // The signature covers the timestamp, so one second's change is refused although the encrypted
    // part is intact.
    tampered["timestamp"] = 1700000001;
    EXPECT_EQ(OpenEnvelope(tampered, config.authKey, config.messageEncryptKey).code, 1099);

    // The signature depends on authKey alone and still matches, so this reaches the decryption.
    const EnvelopeResult wrongKey = OpenEnvelope(doc, config.authKey, "0000000000000000");
    EXPECT_TRUE(!wrongKey.ok || wrongKey.body != body);
}

TEST(SandboxHelperScripts, DecryptWithTheAppSecretAndTheIvBeforeTheHash) {
    const std::string secret = "hexpop-sandbox-secret-0123456789";
    const std::string sealed = SealHelperScript("function all(){}", secret);
    const std::size_t hash = sealed.find('#');
    ASSERT_EQ(hash, 16u);
    // Base64 has no "#", so a single one splits the IV from the cipher text without doubt.
    ASSERT_EQ(sealed.find('#', hash + 1), std::string::npos);
    const auto cipher = Base64Decode(sealed.substr(hash + 1));
    ASSERT_TRUE(cipher);
    const auto plain = AesCbcDecrypt(secret, sealed.substr(0, 16), *cipher);
    ASSERT_TRUE(plain);
    // The script is Base64 inside the cipher as well as outside, hence the second decoding.
    EXPECT_EQ(Base64Decode(*plain), "function all(){}");
}

}  // namespace
