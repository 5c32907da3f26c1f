# The pictures of App.rc, drawn from the sources in pictures/.

# The small pictures at the sizes of 96, 120, 144, 168, 192, 240 and 288 DPI
# (100 % to 300 %): each window loads the one of its DPI, never a scaled one.
set(ORVANTA_DPI_ICON_SIZES 16 20 24 28 32 40 48)
orvanta_picture(OUTPUT tab_found.ico SOURCE pictures/tab_found.mvg SIZES ${ORVANTA_DPI_ICON_SIZES})
orvanta_picture(OUTPUT tab_running.ico SOURCE pictures/tab_running.mvg SIZES ${ORVANTA_DPI_ICON_SIZES})
orvanta_picture(OUTPUT tray.ico SOURCE pictures/orvanta.mvg SIZES 16 32)
orvanta_picture(OUTPUT options.ico SOURCE pictures/options.mvg SIZES 32 16)
orvanta_picture(OUTPUT banner.bmp SOURCE pictures/banner.mvg SIZES 50)

# ImageMagick writes a cursor file with the icon type and no hot spot: mark
# it as a cursor (type 2) with its hot spot at the arrow's tip (2, 2).
set(tab_drag_cur ${ORVANTA_PICTURES_DIR}/tab_drag.cur)
add_custom_command(OUTPUT ${tab_drag_cur}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANTA_PICTURES_DIR}
    COMMAND ${ORVANTA_MAGICK} -background none mvg:${CMAKE_CURRENT_SOURCE_DIR}/pictures/tab_drag.mvg
            -resize 32x32 ICO:${tab_drag_cur}
    COMMAND sh -c "printf '\\002' | dd of='${tab_drag_cur}' bs=1 seek=2 conv=notrunc status=none"
    COMMAND sh -c "printf '\\002\\000\\002\\000' | dd of='${tab_drag_cur}' bs=1 seek=10 conv=notrunc status=none"
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/tab_drag.mvg VERBATIM)
list(APPEND ORVANTA_PICTURES ${tab_drag_cur})

# The pictures of Panels.rc: option buttons, the Advanced switch, the history
# arrow, the path box's two browse buttons and the list dialogs' banner icon.
foreach(picture opt_case opt_whole_words opt_reg_exp opt_hex opt_hidden opt_not_hidden
        opt_read_only opt_not_read_only opt_folders opt_no_folders opt_subfolders opt_backup opt_captures
        advanced_off advanced_on advanced_hide history history_disabled
        browse_folder browse_folder_disabled browse_folders browse_folders_disabled)
    orvanta_picture(OUTPUT ${picture}.ico SOURCE pictures/${picture}.mvg SIZES ${ORVANTA_DPI_ICON_SIZES})
endforeach()
