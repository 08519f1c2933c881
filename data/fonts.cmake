# The two fonts the game reads, from Debian's packages at build time, for the
# builds that carry them along (the page, the Windows zip), and their licences.
set(TARVUNE_BITMAP_FONT /usr/share/consolefonts/Uni2-VGA8.psf.gz CACHE FILEPATH "The 8x8 console font (gzip)")
set(TARVUNE_STROKE_FONT /usr/share/hershey-fonts/gothiceng.jhf CACHE FILEPATH "The stroked gothic font")
set(BITMAP_LICENCE /usr/share/doc/console-setup-linux/copyright)
set(BITMAP_FONT_LICENCE /usr/share/doc/console-setup-linux/copyright.fonts.gz)
set(STROKE_LICENCE /usr/share/doc/hershey-fonts-data/copyright)
