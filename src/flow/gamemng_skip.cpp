// Level skipping, for 200 cones or a watched video: from the level selection (the next
// locked level) and from the pause and failure panels (the level being played).
#include <string>

#include "driving/levelm.hpp"
#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "presentation/text/ui_texts.hpp"
#include "services/ads/reward_code.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/mainloading.hpp"

namespace {

int get(std::string_view key) {
    return prefs().get(key);
}

// Reads, changes and writes back without checking a range. A negative amount spends, so callers
// must test the balance and the skip limit first.
void add(std::string_view key, int amount) {
    prefs().set(key, prefs().get(key) + amount);
}

// Both must have reached the limit. With the frontier there but an earlier level being played, a
// skip is still accepted.
bool pause_skips_refused() {
    return get(keys::levelsunlocked) >= Gamemng::last_skip_row &&
           get(keys::levelnumber) >= Gamemng::last_skip_row;
}

}  // namespace

// A skip past the last one allowed: the notice instead, the offer that asked goes.
void Gamemng::refuse_skip(engine::SceneObject* offer, engine::SceneObject* second_offer) {
    show_last_level_notice();
    panel::hide(offer);
    panel::hide(second_offer);
}

// levelsunlocked is the zero-based row of the newest open level, so a stored 4 is offered to the
// player as level 5.
void Gamemng::onlevelselectionskip() {
    panel::set_text(WIRED(levelskiptext),
                    ui_text("skip_level_number", {std::to_string(get(keys::levelsunlocked) + 1)}));
    panel::show(WIRED(askforlevelskiponpanel));
    CustomAnalytics::logDesignEvent("On_Skip_Level_Selection");
}

void Gamemng::onskipleveloptionscross() {
    panel::hide(WIRED(askforlevelskiponpanel));
}

void Gamemng::showvideopausetwo() {
    // The reward would refuse this skip: the player must not sit through a video for nothing.
    if (get(keys::levelsunlocked) >= last_video_skip_row) {
        refuse_skip(WIRED(askforlevelskiponpanel));
        return;
    }
    request_video(RewardCode::skip_to_frontier);
}

void Gamemng::increasetextpausetwo() {
    onskipleveloptionswatchvideo();
}

// Tests the limit again although showvideopausetwo did, because the reward arrives later and
// increasetextpausetwo calls this directly. After a skip a second dialog offers the following
// level instead of starting one.
void Gamemng::onskipleveloptionswatchvideo() {
    if (get(keys::levelsunlocked) >= last_video_skip_row) {
        refuse_skip(WIRED(askforlevelskiponpanel));
    } else {
        add(keys::levelsunlocked, 1);
        levelgridrefresh();
        panel::hide(WIRED(askforlevelskiponpanel));
        // The raised row equals the shown number of the level just skipped. Going from 4 to 5
        // skips level 5, and the dialog then offers level 6.
        set_skip_texts(WIRED(secondlevelskippertext2), WIRED(secondlevelskippertext),
                       get(keys::levelsunlocked));
        panel::show(WIRED(secondlevelskipper));
    }
    CustomAnalytics::logDesignEvent("On_Watch_Video_LS_No_" + level_shown());
}

// The limit is tested before the price, so a player at the last row gets the notice and is not
// sent to buy cones. Both refusals return early and log no event.
void Gamemng::onskipleveloptionswatchcones() {
    if (get(keys::levelsunlocked) >= last_skip_row) {
        refuse_skip(WIRED(askforlevelskiponpanel));
        return;
    }
    // Having exactly the price is enough.
    if (get(keys::cones) < skip_price) {
        open_store_short_of(skip_price);
        panel::hide(WIRED(askforlevelskiponpanel));
        panel::hide(WIRED(secondlevelskipper));
        return;
    }
    add(keys::levelsunlocked, 1);
    add(keys::cones, -skip_price);
    levelgridrefresh();
    // Paying with cones starts the newly opened level at once, where the video version stops at a
    // second dialog.
    onsecondlevelskippercontinueplay();
    CustomAnalytics::logDesignEvent("On_Cones_LS_No_" + level_shown());
}

// On success the second dialog is not hidden; only its texts move on by one level, so the player
// can skip again from the same place.
void Gamemng::onsecondskipleveloptionswatchvideo() {
    if (get(keys::levelsunlocked) >= last_skip_row) {
        refuse_skip(WIRED(askforlevelskiponpanel));
        panel::hide(WIRED(secondlevelskipper));
    } else {
        add(keys::levelsunlocked, 1);
        levelgridrefresh();
        panel::hide(WIRED(askforlevelskiponpanel));
        set_skip_texts(WIRED(secondlevelskippertext2), WIRED(secondlevelskippertext),
                       get(keys::levelsunlocked));
    }
    CustomAnalytics::logDesignEvent("On_Watch_Video_LS_Panel_Two_Level_" + level_shown());
}

// Has three outcomes in this order: the limit is reached, the skip is paid for, or the store
// opens. Only the paid one logs an event.
void Gamemng::onsecondskipleveloptionswatchcones() {
    if (get(keys::levelsunlocked) >= last_skip_row) {
        refuse_skip(WIRED(askforlevelskiponpanel));
        // refuse_skip was given only the first dialog, so the second is hidden separately.
        panel::hide(WIRED(secondlevelskipper));
    } else if (get(keys::cones) >= skip_price) {
        add(keys::levelsunlocked, 1);
        add(keys::cones, -skip_price);
        levelgridrefresh();
        panel::hide(WIRED(askforlevelskiponpanel));
        set_skip_texts(WIRED(secondlevelskippertext2), WIRED(secondlevelskippertext),
                       get(keys::levelsunlocked), "skip_level_also_after_cones");
        CustomAnalytics::logDesignEvent("On_Cones_LS_Panel_Two_Level_" + level_shown());
    } else {
        open_store_short_of(skip_price);
        panel::hide(WIRED(askforlevelskiponpanel));
        panel::hide(WIRED(secondlevelskipper));
    }
}

// Unlocks nothing itself. It goes back to the first dialog with the next level's number, and the
// skip is paid for there.
void Gamemng::onsecondlevelskipperskipnextlevelalso() {
    if (get(keys::levelsunlocked) >= last_skip_row) {
        show_last_level_notice();
        panel::hide(WIRED(secondlevelskipper));
        return;
    }
    panel::set_text(WIRED(levelskiptext),
                    ui_text("skip_level_number", {std::to_string(get(keys::levelsunlocked) + 1)}));
    panel::hide(WIRED(secondlevelskipper));
    panel::show(WIRED(askforlevelskiponpanel));
}

// The common end of several skips: clears the panels, picks the level and starts loading. The
// level is the frontier row from levelsunlocked, and it replaces whatever levelnumber held, so
// callers must raise levelsunlocked before coming here.
void Gamemng::onsecondlevelskippercontinueplay() {
    panel::hide(WIRED(LevelSelection));
    panel::hide(WIRED(storepanel));
    panel::hide(WIRED(failedpanel));
    panel::hide(WIRED(pausepanel));
    hide_skip_dialogs();
    prefs().set(keys::fromlevel, 0);
    // A skip taken from a running level: the loading screen's enable must set the level up.
    set_outcome_and_level(false);

    // With every level done the frontier is past the table; the game goes on with the first.
    int row = get(keys::levelsunlocked);
    if (row >= level_count()) row = 0;
    // Stored before the loading screen is shown, so the setup it triggers finds the new row in
    // place.
    prefs().set(keys::levelnumber, row);
    show_course(row);

    // Enabled before its object is shown, so Mainloading is already on when the screen becomes
    // active.
    panel::set_enabled<Mainloading>(WIRED(mainloadingscreen), true);
    panel::show(WIRED(mainloadingscreen));
    set_scrollbar(0.0f);
    CustomAnalytics::logDesignEvent("On_Play_LS_Panel_Level_" + level_shown());
}

void Gamemng::onsecondlevelskippercross() {
    panel::hide(WIRED(secondlevelskipper));
}

void Gamemng::onpauseskipperopen() {
    // Names the level being played, whereas the level selection's dialog names the frontier.
    panel::set_text(WIRED(onpauskippertext), ui_text("skip_level_number", {level_shown()}));
    panel::show(WIRED(onpauseskipper));
}

void Gamemng::onpauseskippercross() {
    panel::hide(WIRED(onpauseskipper));
}

// Moves levelnumber forward first, to see whether the skip passes the frontier, and moves it back
// if the player cannot pay. With frontier 3, skipping row 3 gives 4 and opens a new level;
// skipping row 1 gives 2, which is already open, so only the cones change.
void Gamemng::onpausecones() {
    if (pause_skips_refused()) {
        refuse_skip(WIRED(onpauseskipper), WIRED(onpauseskippersecond));
    } else {
        add(keys::levelnumber, 1);
        const int skipped_to = get(keys::levelnumber);
        // Kept in a variable because levelsunlocked is raised below; comparing again afterwards
        // would give false and the grid would not be refreshed.
        const bool was_frontier = skipped_to > get(keys::levelsunlocked);
        if (get(keys::cones) >= skip_price) {
            if (was_frontier) add(keys::levelsunlocked, 1);
            add(keys::cones, -skip_price);
            if (was_frontier) levelgridrefresh();
            onsecondlevelskippercontinueplay();
        } else {
            // Takes the trial step back, so the stored level is again the one being played while
            // the store is open.
            add(keys::levelnumber, -1);
            open_store_short_of(skip_price);
            // Marks the store visit as coming from a level. The continue buttons and the
            // last-level notice's cross set it back to 0.
            prefs().set(keys::fromlevel, 1);
            panel::hide(WIRED(onpauseskippersecond));
            panel::hide(WIRED(onpauseskipper));
        }
    }
    panel::hide(WIRED(onpauseskipper));
    panel::hide(WIRED(pausepanel));
    CustomAnalytics::logDesignEvent("Skip_On_Cones_PorF_Panel_Level_" + level_shown());
}

void Gamemng::showvideopauseone() {
    // The reward would refuse this skip: the player must not sit through a video for nothing.
    if (pause_skips_refused()) {
        refuse_skip(WIRED(onpauseskipper), WIRED(onpauseskippersecond));
        return;
    }
    request_video(RewardCode::skip_played_level);
}

void Gamemng::increasetextpauseone() {
    onpausewatchvideo();
}

// Handles the skip_played_level reward and takes no cones, whatever the name suggests. The
// frontier moves only when the next row lies beyond it, so replaying an old level opens nothing
// new.
void Gamemng::onskipleveloptionswatchcones2() {
    if (pause_skips_refused()) {
        refuse_skip(WIRED(onpauseskipper), WIRED(onpauseskippersecond));
    } else {
        add(keys::levelnumber, 1);
        if (get(keys::levelsunlocked) < get(keys::levelnumber)) {
            add(keys::levelsunlocked, 1);
            levelgridrefresh();
        }
        onsecondlevelskippercontinueplay();
    }
    panel::hide(WIRED(onpauseskipper));
    panel::hide(WIRED(pausepanel));
    CustomAnalytics::logDesignEvent("Skip_On_WV_PorF_Panel_Level_" + level_shown());
}

// Starts the next level through onlevelclick and leaves a second dialog up over it, rather than
// going through onsecondlevelskippercontinueplay.
void Gamemng::onpausewatchvideo() {
    if (pause_skips_refused()) {
        refuse_skip(WIRED(onpauseskipper), WIRED(onpauseskippersecond));
    } else {
        const int next = advance_levelnumber();
        if (get(keys::levelsunlocked) < next) {
            add(keys::levelsunlocked, 1);
            levelgridrefresh();
        }
        // The level it starts must be set up afresh, and not under the panel it came from.
        set_outcome_and_level(false);
        panel::hide(WIRED(failedpanel));
        prefs().set(keys::fromlevel, 0);
        onlevelclick(next);
        panel::hide(WIRED(onpauseskipper));
        panel::hide(WIRED(pausepanel));
        // next is a row, so it doubles as the shown number of the skipped level: 4 reads as level
        // 4 skipped and level 5 offered.
        set_skip_texts(WIRED(onpauseskippersecondtexttwo), WIRED(onpauseskippersecondtext), next);
        panel::show(WIRED(onpauseskippersecond));
    }
    CustomAnalytics::logDesignEvent("Skip_On_Watch_Video_PorF_Panel_Level_" + level_shown());
}

// Starts the row already in levelnumber, not the frontier. onpausewatchvideo moved it when it
// opened this dialog, so it must not be advanced again here.
void Gamemng::onsecondpauseskipperpanelContinueplay() {
    panel::hide(WIRED(LevelSelection));
    panel::hide(WIRED(storepanel));
    panel::hide(WIRED(onpauseskippersecond));
    panel::hide(WIRED(onpauseskipper));
    panel::hide(WIRED(failedpanel));
    prefs().set(keys::fromlevel, 0);
    set_outcome_and_level(false);
    show_course(get(keys::levelnumber));
    panel::set_enabled<Mainloading>(WIRED(mainloadingscreen), true);
    panel::show(WIRED(mainloadingscreen));
    set_scrollbar(0.0f);
    CustomAnalytics::logDesignEvent("On_Play_PorF_Panel_Level_" + level_shown());
}

void Gamemng::onsecondpauseskipperpanelcross() {
    panel::hide(WIRED(onpauseskippersecond));
    // Lets physics move the car again once the dialog no longer covers the level.
    set_kinematic(WIRED(car), false);
}

// The notice can be raised from several dialogs, so those of the level selection are closed along
// with it.
void Gamemng::onlastlevelcannotbeskippedcross() {
    panel::hide(WIRED(LastLevelcannotbeskipped));
    panel::hide(WIRED(storepanel));
    prefs().set(keys::fromlevel, 0);  // the store visit ends here too
    panel::hide(WIRED(secondlevelskipper));
    panel::hide(WIRED(askforlevelskiponpanel));
}

void Gamemng::show_last_level_notice() {
    panel::show(WIRED(LastLevelcannotbeskipped));
}

// A new skip dialog must be added here, or it would stay open when
// onsecondlevelskippercontinueplay starts a level.
void Gamemng::hide_skip_dialogs() {
    for (engine::SceneObject* dialog :
         {WIRED(askforlevelskiponpanel), WIRED(secondlevelskipper), WIRED(onpauseskipper),
          WIRED(onpauseskippersecond), WIRED(LastLevelcannotbeskipped)}) {
        panel::hide(dialog);
    }
}

// shown is the number of the level skipped, and the second label names the one after it. next_text
// lets the cones version word that offer differently.
void Gamemng::set_skip_texts(engine::TextLabel* skipped, engine::TextLabel* next, int shown,
                             TextKey next_text) {
    panel::set_text(skipped, ui_text("you_skipped_level", {std::to_string(shown)}));
    panel::set_text(next, ui_text(next_text, {std::to_string(shown + 1)}));
}

// The row's course alone, with the player's car on its spawn point.
void Gamemng::show_course(int row) {
    // Runs before anything is hidden, so a row out of range or a missing level table leaves the
    // present course and the car as they are.
    if (!WIRED(lm) || row < 0 || row >= level_count()) return;
    // Hiding every course first means only the chosen one is left up, whichever was showing
    // before.
    for (const levels& each : lm->Make_Level) panel::hide(each.CourseRoot);
    // The cast relies on the range test above; a negative row would turn into a huge index.
    const levels& chosen = lm->Make_Level[static_cast<std::size_t>(row)];
    panel::show(chosen.CourseRoot);
    // Sets the position only; rotation and speed are not changed here.
    if (WIRED(car)) car->transform().set_position(chosen.Spawn_Position);
}
