# frozen_string_literal: true

require "thor"
require "quib/rcfile"

module Quib
  # `quib delete ...`: removes posts, messages, likes, blocks, mutes, lists
  # and stored accounts.
  class Delete < Thor
    check_unknown_options!

    desc "block USER [USER...]", "Unblock users."
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify input as Twitter user IDs instead of screen names."
    method_option "force", aliases: "-f", type: :boolean
    def block(user, *users)
    end

    desc "dm [DIRECT_MESSAGE_ID] [DIRECT_MESSAGE_ID...]", "Delete the last Direct Message sent."
    method_option "force", aliases: "-f", type: :boolean
    def dm(*direct_message_ids)
    end
    map %w[d m] => :dm

    desc "favorite TWEET_ID [TWEET_ID...]", "Delete favorites."
    method_option "force", aliases: "-f", type: :boolean
    def favorite(status_id, *status_ids)
    end
    map %w[fave favourite] => :favorite

    desc "list LIST", "Delete a list."
    method_option "force", aliases: "-f", type: :boolean
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify list via ID instead of slug."
    def list(list)
    end

    desc "mute USER [USER...]", "Unmute users."
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify input as Twitter user IDs instead of screen names."
    method_option "force", aliases: "-f", type: :boolean
    def mute(user, *users)
    end

    desc "account SCREEN_NAME [CONSUMER_KEY]", "delete account or consumer key from quib"
    def account(account, key = nil)
    end

    desc "status TWEET_ID [TWEET_ID...]", "Delete Tweets."
    method_option "force", aliases: "-f", type: :boolean
    def status(status_id, *status_ids)
    end
    map %w[post tweet update] => :status

  private

    def confirm_deletion?(question)
    end
  end
end
