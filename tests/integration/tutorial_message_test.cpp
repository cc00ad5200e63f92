#include "tutorial_test_support.h"
