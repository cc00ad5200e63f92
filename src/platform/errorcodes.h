// Error classes and codes shared by every subsystem. A stored error is class prefix + base code;
// a value that is a multiple of 10000 means no error.
#pragma once

#include <cstdint>

namespace vellor {

inline constexpr uint16_t EPFATAL = 0;
inline constexpr uint16_t EPNONFATAL = 10000;
inline constexpr uint16_t EPWARNING = 20000;
inline constexpr uint16_t EPMESSAGE = 30000;

inline constexpr uint16_t ECFILENOTFOUND = 2;
inline constexpr uint16_t ECOUTOFMEMORY = 8;
inline constexpr uint16_t ECNOTOPEN = 103;
inline constexpr uint16_t ECQUEUEFULL = 2000;
inline constexpr uint16_t ECQUEUEEMPTY = 2001;
inline constexpr uint16_t ECPARTIALMATCH = 2050;
inline constexpr uint16_t ECKEYTABLEFULL = 2051;
inline constexpr uint16_t ECWINCOORDSBAD = 8100;
inline constexpr uint16_t ECWINNOTACTIVE = 8101;
inline constexpr uint16_t ECWINNOTCURRENT = 8102;
inline constexpr uint16_t ECWINISACTIVE = 8103;
inline constexpr uint16_t ECWININACCESSIBLE = 8104;
inline constexpr uint16_t ECWINBADINDEX = 8106;
inline constexpr uint16_t ECNOPROCESSOR = 8108;
inline constexpr uint16_t ECNOPICKITEMS = 8200;
inline constexpr uint16_t ECBADPICKORIENT = 8201;
inline constexpr uint16_t ECHELPINVALID = 8220;
inline constexpr uint16_t ECNOHELPFORTOPIC = 8221;
inline constexpr uint16_t ECBADPARAM = 8501;

// INITSTATUS: the base code of the last failed construction, shared by every constructor.
extern uint16_t initStatus;

}  // namespace vellor
