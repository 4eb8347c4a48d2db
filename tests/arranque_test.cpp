// Tests of what holds in a fresh process, before anything has read: an
// executable of its own, since the unit tests run one after another in one
// process when run by hand.
#include <gtest/gtest.h>

#include <iostream>

#include "Consola.h"

namespace {

TEST(ArranqueTest, NoReadHasAReasonBeforeOneFailedWhateverTheCallerDidToCin) {
  std::cin.setstate(std::ios::badbit);
  EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
  EXPECT_EQ(razaoDaFalha(), 0);
  std::cin.clear();
}

}  // namespace
