/*
 * Builds the shared block on the first call and returns that same object afterwards.
 */
#include "runtime/core/shared_block.h"

namespace suite {

SharedFileBlock& Shared() {
  static SharedFileBlock block;
  return block;
}

}  // namespace suite
