// Stand-ins for the phone's outside services (ads, store, remote configuration, analytics,
// attribution, notifications) are built in this library; each keeps its state under the data folder.
