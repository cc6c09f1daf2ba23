// SPDX-License-Identifier: MIT
// Byte statistics that steer the scanning engine: which needle bytes the
// vector filter looks for. They affect speed only, never results.

#ifndef STRINGLIB_INTERNAL_BYTE_STATS_H_
#define STRINGLIB_INTERNAL_BYTE_STATS_H_

namespace stringlib::internal {

// How common a byte is in typical text, higher for more common: letters
// by their frequency in English prose, then spaces and line ends,
// punctuation and digits; control bytes and bytes 0x80..0xFF lowest. Only
// used to pick which end of a needle to look for first, so it affects
// speed, never results.
int Commonness(unsigned char b);

}  // namespace stringlib::internal

#endif  // STRINGLIB_INTERNAL_BYTE_STATS_H_
