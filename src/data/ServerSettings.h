#pragma once
#include <array>
#include <cstdint>
#include <string>

// Where the game server is and the arithmetic the client and the server share:
// the request check `r`, the record check `cc` and the operator codes. Every
// value is a setting; the defaults below are the ones the fake server of the
// tests computes with (it includes this header for nothing else).
struct ServerSettings {
  // Scheme and host, with or without the closing "/"; empty: no server.
  std::string server_root;

  // ---- `r`: weighted sums reduced modulo a number of the kind, in unsigned
  // 64 bits with every term reduced first, so no sum can overflow.
  static constexpr int kIdGroups = 6;
  // By kind 1 to 4 (index 0 unused): the weights of the id's 3-digit groups.
  std::array<std::array<uint64_t, kIdGroups>, 5> r_id_weights = {{
      {},
      {3, 5, 7, 11, 13, 17},
      {19, 23, 29, 31, 37, 41},
      {43, 47, 53, 59, 61, 67},
      {71, 73, 79, 83, 89, 97},
  }};
  std::array<uint64_t, 5> r_nonce_weight = {0, 101, 103, 107, 109};
  uint64_t r_code_weight = 113;  // the submitted friend's code (kind 3)
  // The heart beat's m, td, tt, tw, tl, actr.
  std::array<uint64_t, 6> r_beat_weights = {127, 131, 137, 139, 149, 151};
  uint64_t r_update_modulus = 9973;
  uint64_t r_update_weight = 157;
  std::array<uint64_t, 5> r_modulus = {1, 65449, 65479, 65497, 65519};

  // ---- `cc` of a progress record: each value weighted by its place in its list.
  int64_t cc_lv_base = 3, cc_lv_step = 2;
  int64_t cc_lc_base = 5, cc_lc_step = 3;
  int64_t cc_card_base = 7, cc_card_step = 5;
  int64_t cc_op_key_weight = 11;
  int64_t cc_gems_weight = 13;
  int64_t cc_full_weight = 17;
  int64_t cc_code_weight = 19;  // the invite code of a record the server sends
  int64_t cc_modulus = 65521;

  // ---- operator codes "#KKKAAABBBCCC": group g is
  // (invite code + offset[g] + key * multiplier[g]) % modulus[g].
  std::array<int64_t, 3> op_offset = {271, 433, 619};
  std::array<int64_t, 3> op_multiplier = {3, 7, 11};
  std::array<int64_t, 3> op_modulus = {997, 991, 983};

  // The settings the game runs with: the build's server root
  // (KORDAVINE_SERVER_ROOT, empty unless given), or --server-root.
  static ServerSettings& Current();
  // Back to the build's values.
  static void Reset();

  // A root the client may use: http or https with a host, nothing after the path.
  static bool UsableRoot(const std::string& root);
  bool HasServer() const { return UsableRoot(server_root); }
  // The root with its "/" and the versioned path "1.05/".
  std::string UrlBase() const;
};
