#pragma once

// Which corner a big-banner placement asks for.
enum class BannerPostion { TopLeft = 0, TopRight = 1 };
