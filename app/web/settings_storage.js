// The player's settings are kept in the browser's IndexedDB across visits: the config folder
// (user_dirs::Config(), with $HOME at /home/web_user in the browser) is mounted from it and read
// back before the game starts; Settings::Save writes each change through to it.
Module.preRun = (Module.preRun || []).concat(function () {
  const folder = '/home/web_user/.config/gloam';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('stored settings');
  FS.syncfs(true, function (error) {
    // Without storage (a private window may refuse it) the settings last for this visit only.
    if (error) console.warn('gloam: the stored settings cannot be read: ' + error);
    removeRunDependency('stored settings');
  });
});
